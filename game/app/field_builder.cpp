/*
 * Builds the play field under the play screen and returns pointers to the parts other code drives.
 * BuildField first stores the ball and tile templates, then makes the board, the selected-word
 * row, the walled ball field and the praise text, filling each component's fields as its objects
 * appear. Balls, tiles, rows and word entries are not created here: their Build functions are
 * handed over as templates for the managers to use. The order counts at the ball field, where
 * LayOutField runs only after the walls and their measures are set.
 */
#include "game/app/field_builder.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/math/curve.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/app/kit.h"
#include "game/play/ball_sound_collider_ground.h"
#include "game/play/game_manager.h"
#include "game/play/show_word_selected.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/play/word_hint_container.h"
#include "game/play/word_hint_tile.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/destroy_by_time.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/text_show_effect.h"

namespace game {

namespace {

using engine::Vec2;
using namespace field_layout;
using namespace kit;

// The praise shrinks to fit its line down to this size.
constexpr int kPraiseFitMin = 40;

// A small horizontal wobble of the ball's looks; the body itself stays where physics puts it.
engine::AnimationClip ShakeClip() {
  // The swings shrink from 12 to 9 to 4 units and the curve starts and ends at zero, so a finished
  // shake leaves the picture centred on its body.
  engine::AnimationClip clip("shake");
  clip.AddTrack(engine::AnimatedProperty::AnchoredX,
                engine::AnimationCurve({{0.f, 0.f}, {0.05f, -12.f}, {0.1f, 12.f}, {0.15f, -9.f},
                                        {0.2f, 9.f}, {0.25f, -4.f}, {0.3f, 0.f}}));
  return clip;
}

// The end colour has zero alpha, so each sparkle fades out over its life of 0.5 to 0.9 seconds
// instead of vanishing at full strength.
engine::ParticleSettings SparkleSettings() {
  engine::ParticleSettings s;
  s.picture = "sparkle";
  s.looping = true;
  s.duration = 1.f;
  s.burst = 8;
  s.emissionRate = 8.f;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 0.9f;
  s.speedMin = 40.f;
  s.speedMax = 100.f;
  s.startSize = 26.f;
  s.startColor = engine::Color(1, 1, 1, 1);
  s.endColor = engine::Color(1, 0.9f, 0.5f, 0);
  return s;
}

// The body, the collider, the button and WordBallObj sit on the root, and everything drawn sits
// below it. WordBallObj is added early so that the steps after it can fill in its references as
// each child is made.
void BuildBall(engine::SceneObject& o) {
  o.SetName("WordBall");
  o.Rect().SetSizeDelta({kBallSize, kBallSize});
  auto* body = o.AddComponent<engine::PhysicsBody>(engine::BodyType::Dynamic);
  body->SetMass(kBallMass);
  body->SetGravityScale(kBallGravityScale);
  body->SetLinearDamping(kBallDamping);
  body->SetMaterial({0.5f, 0.1f});
  // The collider takes a radius, so the 64-unit diameter is halved to 32 and matches the drawn
  // ball.
  o.AddComponent<engine::CircleCollider>(kBallSize / 2);
  auto* button = o.AddComponent<engine::Button>();
  auto* ball = o.AddComponent<WordBallObj>();

  // The shake plays on this child, so the face, ring, sparkle and letter move together while the
  // collider and the tap target's owner stay with the physics body.
  auto& visual = Stretched(o, "Visual");
  ball->shake = visual.AddComponent<engine::AnimationPlayer>(ShakeClip());

  auto& body_ = Stretched(visual, "BallImage");
  // The body holds the face; it draws nothing itself (the face is the tap target).
  ball->ballImage = body_.AddComponent<engine::Image>();
  ball->ballImage->SetEnabled(false);
  auto& face = Stretched(body_, "Face");
  AddImage(face, "ball", 0, true);

  // A negative inset makes the ring larger than the ball: 64 * 0.14 is about 9 units beyond each
  // side, or roughly 82 across.
  auto& ring = Stretched(visual, "HintRing", -kBallSize * 0.14f);
  AddImage(ring, "ball_hint_ring");
  ring.SetActive(false);
  ball->effectCircleHint = &ring;

  auto& sparkle = visual.CreateChild("Sparkle");
  ball->effectShowHint = sparkle.AddComponent<engine::ParticleEffect>(SparkleSettings());
  // The ring and the sparkle start inactive, so a new ball shows no hint until something activates
  // them.
  sparkle.SetActive(false);

  auto& label = Stretched(visual, "Text", kBallSize * 0.08f);
  ball->wordText = AddText(label, "", 46, kInk, true, 6);

  // The normal picture has the same name as the one the face is built with, so a ball looks
  // unchanged when it is set back from the selected picture.
  ball->ballNormal = "ball";
  ball->ballSelected = "ball_selected";
  // The handler goes through a handle and not the raw pointer, so a press that arrives after the
  // ball is gone does nothing.
  engine::Handle<WordBallObj> handle(ball);
  button->onClick.Add([handle] {
    if (WordBallObj* b = handle.Get()) b->OnEventClicked();
  });
}

void BuildTile(engine::SceneObject& o) {
  o.SetName("WordHintTile");
  // The side comes from GameManager's constant, which also gives a word entry its starting width,
  // so the two stay equal if it changes.
  o.Rect().SetSizeDelta({GameManager::SIZE_WORD_HINT_TILE, GameManager::SIZE_WORD_HINT_TILE});
  AddImage(o, "tile_empty");
  auto* tile = o.AddComponent<WordHintTile>();
  auto& letter = Stretched(o, "Letter");
  // Large in its tile: the largest boards draw their tiles smaller.
  tile->wordText = AddText(letter, "", 46, kInk, true, kFixedSize);
  tile->rectText = &letter;
}

// The width of 1040 matches the board's band on the 1080-wide reference screen, where BuildField
// takes 40 off the full width. Change the two together.
void BuildRow(engine::SceneObject& o) {
  o.SetName("Row");
  o.Rect().SetSizeDelta({1040.f, 64.f});
  auto* group = o.AddComponent<engine::HorizontalLayoutGroup>();
  group->SetSpacing(18.f);
  group->SetChildAlignment(engine::Alignment::MiddleCenter);
}

// An entry has two layers of the same size: the single tiles in a horizontal group, and an overlay
// that holds the whole word as one text. It starts one tile wide, which is only right for a single
// letter, so the width has to be set again for the actual word.
void BuildEntry(engine::SceneObject& o) {
  o.SetName("WordHintContainer");
  o.Rect().SetSizeDelta({GameManager::SIZE_WORD_HINT_TILE, 64.f});
  auto* entry = o.AddComponent<WordHintContainer>();
  entry->rectT = &o;
  auto& tiles = Stretched(o, "Tiles");
  entry->wordContainer = &tiles;
  entry->horizontal = tiles.AddComponent<engine::HorizontalLayoutGroup>();
  entry->horizontal->SetSpacing(4.f);
  entry->horizontal->SetChildAlignment(engine::Alignment::MiddleCenter);
  auto& overlay = Stretched(o, "WordShow");
  // The overlay covers the tiles, so it must not take the input meant for what lies under it.
  overlay.AddComponent<engine::VisibilityGroup>()->SetBlocksInput(false);
  AddImage(overlay, "tile_revealed");
  entry->wordShowContainer = &overlay;
  auto& full = Stretched(overlay, "WordFull");
  entry->wordFull = AddText(full, "", 44, kInk, true, 12);
}

// Both axes get the same curve, so the board keeps its proportions while it grows or shrinks.
engine::AnimationClip BoardClip(const char* name, float fromScale, float toScale, float seconds) {
  engine::AnimationClip clip(name);
  clip.AddTrack(engine::AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, fromScale, seconds, toScale));
  clip.AddTrack(engine::AnimatedProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, fromScale, seconds, toScale));
  return clip;
}

// A static wall; the field lays it out from its rectangle.
engine::SceneObject& Wall(engine::SceneObject& parent, const char* name) {
  // The box starts as a 60-unit square only to have a valid size; LayOutField gives the walls
  // their real extent. The material has the same values as the balls'.
  auto& o = parent.CreateChild(name);
  o.AddComponent<engine::PhysicsBody>(engine::BodyType::Static)->SetMaterial({0.5f, 0.1f});
  o.AddComponent<engine::BoxCollider>(Vec2{kWallThickness, kWallThickness});
  return o;
}

}  // namespace

SceneTemplate MakeWordBallTemplate() { return {"WordBall", BuildBall}; }
SceneTemplate MakeWordHintTileTemplate() { return {"WordHintTile", BuildTile}; }

// The hub may be null; then its anchors are skipped and the caller still gets them in the returned
// FieldScene. The templates are set before anything that could spawn from them exists.
FieldScene BuildField(engine::SceneObject& playScreen, GameManager* hub, TemplateContainer& templates) {
  FieldScene out;
  templates.SetWordBallObjTemplate(MakeWordBallTemplate());
  templates.SetWordHintTileTemplate(MakeWordHintTileTemplate());

  // The hint-tile board, rows stacked from its top, in the band between the header and the
  // selected word; a board too large for the band is scaled down inside it.
  auto& area = playScreen.CreateChild("WordHintArea");
  area.Rect().SetAnchors({0.f, 1.f}, {1.f, 1.f});
  area.Rect().SetPivot({0.5f, 1.f});
  area.Rect().SetAnchoredPosition({0.f, -kBoardTopFromTop});
  area.Rect().SetSizeDelta({-40.f, kBoardHeight});
  // This object stands between the band and the board because the board's animator writes the
  // board's own scale. If the fitting scale were put on the board, the show and hide clips would
  // overwrite it.
  auto& fit = area.CreateChild("WordHintFit");
  fit.Rect().SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  fit.Rect().SetPivot({0.5f, 1.f});
  auto& board = fit.CreateChild("WordHintBoard");
  board.Rect().Stretch();
  board.Rect().SetPivot({0.5f, 1.f});
  auto* rows = board.AddComponent<engine::VerticalLayoutGroup>();
  rows->SetSpacing(10.f);
  rows->SetChildAlignment(engine::Alignment::UpperCenter);
  auto* boardAnimator = board.AddComponent<engine::Animator>();
  boardAnimator->AddState("showtophint", BoardClip("showtophint", 0.92f, 1.f, 0.25f));
  // This clip ends at scale zero, and showtophint ends at 1, so playing that one brings a hidden
  // board back to full size.
  boardAnimator->AddState("hidewordhint", BoardClip("hidewordhint", 1.f, 0.f, 0.3f));
  out.wordHintTileManager = board.AddComponent<WordHintTileManager>();
  out.wordHintTileManager->rectT = &board;
  out.wordHintTileManager->boardArea = &area;
  out.wordHintTileManager->boardFit = &fit;
  out.wordHintTileManager->rowContainerTemplate = {"Row", BuildRow};
  out.wordHintTileManager->wordHintContainerTemplate = {"WordHintContainer", BuildEntry};
  if (hub) hub->WordHintContainer = &board;

  // The selected word, with the extra-word counter on its left and the clear button on its right.
  auto& display = TopAnchored(playScreen, "SelectedWord", {0.f, -765.f}, {620.f, 90.f});
  AddImage(display, "panel_dark", 44);
  auto* displayGroup = display.AddComponent<engine::VisibilityGroup>();
  displayGroup->SetBlocksInput(false);
  // The bar starts invisible through its alpha but stays active, so ShowWordSelected on the same
  // object can fade it in.
  displayGroup->SetAlpha(0.f);
  out.showWordSelected = display.AddComponent<ShowWordSelected>();
  out.showWordSelected->visibilityGroup = displayGroup;
  auto& displayText = Stretched(display, "Text", 12.f);
  out.showWordSelected->selectedWord = AddText(displayText, "", 56, engine::Color::White(), true, 20);

  auto& counter = TopAnchored(playScreen, "ExtraWordContainer", {-430.f, -765.f}, {110.f, 110.f});
  AddImage(counter, "button_blue", 52, true);
  auto& counterIcon = Stretched(counter, "Icon", 22.f);
  AddImage(counterIcon, "icon_star");
  auto& counterPoint = counter.CreateChild("ExtraWordPoint");
  // An object without size in the counter marks a position only and draws nothing.
  counterPoint.Rect().SetSizeDelta({0.f, 0.f});
  out.extraWordcontainer = &counter;
  out.extraWordPoint = &counterPoint;
  if (hub) {
    hub->extraWordcontainer = &counter;
    hub->extraWordPoint = &counterPoint;
  }

  // As wide as its label at the smallest text size and a margin inside the button's rounded ends.
  auto& clear = TopAnchored(playScreen, "ClearSelection", {414.f, -765.f}, {220.f, 110.f});
  AddImage(clear, "button_orange", 52, true);
  out.clearSelectionButton = clear.AddComponent<engine::Button>();
  // The manager is looked up at each press instead of capturing hub, so the button also works when
  // the field was built without one, and does nothing while no manager exists.
  out.clearSelectionButton->onClick.Add([] {
    if (GameManager* gm = GameManager::instance) gm->OnEventRemoveSelectedWord();
  });
  auto& clearLabel = clear.CreateChild("Label");
  clearLabel.Rect().Stretch({30.f, 10.f}, {-30.f, -10.f});
  AddText(clearLabel, "CLEAR", kSmallestText, engine::Color::White(), true, kFixedSize);

  // The field: a box open at the top, walled well above it, with the balls' parent at the middle
  // of its floor.
  auto& field = playScreen.CreateChild("WordBallField");
  // The anchors span the screen's height, so the box grows with a taller screen. At 1920 it runs
  // from 230 to 1090 above the bottom, which is 860 high.
  field.Rect().SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
  field.Rect().SetPivot({0.5f, 0.f});
  field.Rect().SetOffsetMin({-kFieldWidth / 2, kFieldBottom});
  field.Rect().SetOffsetMax({kFieldWidth / 2, -kFieldTopFromTop});
  // A parent without size at the middle of the floor makes x = 0 the centre line and y = 0 the
  // floor. The walls are its children too, so balls and walls share one set of coordinates.
  auto& balls = field.CreateChild("Balls");
  balls.Rect().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  balls.Rect().SetPivot({0.5f, 0.f});
  balls.Rect().SetSizeDelta({0.f, 0.f});
  out.wordBallManager = field.AddComponent<WordBallManager>();
  out.wordBallManager->rectT = &field;
  out.wordBallManager->wordBallContainer = &balls;
  out.wordBallManager->floor = &Wall(balls, "Floor");
  out.wordBallManager->floor->AddComponent<BallSoundColliderGround>();
  out.wordBallManager->wallLeft = &Wall(balls, "WallLeft");
  out.wordBallManager->wallRight = &Wall(balls, "WallRight");
  out.wordBallManager->ceiling = &Wall(balls, "Ceiling");
  out.wordBallManager->wallThickness = kWallThickness;
  out.wordBallManager->wallsAboveField = kWallsAboveField;
  // Must come last: it reads the rectangle, the four walls and the two measures assigned above.
  // Without the call the walls would stay small squares at the origin and could not hold the
  // balls.
  out.wordBallManager->LayOutField();

  // Praise over the field, below the level's name (which sits at 960 below the top), hidden again
  // by itself a moment after it shows.
  auto& praise = TopAnchored(playScreen, "Praise", {0.f, -1130.f}, {900.f, 130.f});
  // The effect sits on the outer object, which stays active, while only the inner text is shown
  // and hidden. On the inner one it would be switched off together with the text.
  out.praise = praise.AddComponent<TextShowEffect>();
  out.praise->textEffects = {"Good!", "Great!", "Excellent!", "Amazing!", "Fantastic!", "Unbelievable!"};
  auto& praiseText = Stretched(praise, "PraiseText");
  out.praise->textImageText = OverPicture(AddText(praiseText, "", 96, kGold, true, kPraiseFitMin));
  out.praise->textImage = &praiseText;
  auto* hide = praiseText.AddComponent<DestroyByTime>();
  // Hiding keeps the one text object for the next praise; destroying it would leave textImage and
  // textImageText pointing at nothing.
  hide->hideObject = true;
  hide->destroyTime = 1.2f;
  praiseText.SetActive(false);
  return out;
}

}  // namespace game
