#include "game/presentation/sound/sound_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/storage/json.h"
#include "engine/storage/text_resources.h"
#include "game/play/game_manager.h"

namespace game {

SoundManager* SoundManager::Find() {
  if (Exists()) return Instance();
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindFirst<SoundManager>() : nullptr;
}

void SoundManager::SoundPlayOneShot(const std::string& nameSound) {
  if (SoundManager* manager = Find()) manager->PlayOneShot(nameSound);
}

const SoundClipInfor* SoundManager::FindClip(const std::string& nameSound) const {
  for (const SoundClipInfor& info : soundClipInfors)
    if (info.id == nameSound) return &info;
  return nullptr;
}

void SoundManager::PlayOneShot(const std::string& nameSound) {
  const SoundClipInfor* info = FindClip(nameSound);
  if (!info) return;
  // Full volume whatever the entry says; a muted channel still starts the clip, silently.
  if (soundSource && info->audioClip) soundSource->PlayEffect(info->audioClip);
  lastPlayed_ = static_cast<int>(info - soundClipInfors.data());
  ++playedCount_;
}

void SoundManager::MuteSource(bool sound) {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  const DataInGame& record = hub->GetDataInGame();
  if (sound) {
    if (soundSource) soundSource->SetEffectsMuted(record.muteSound);
  } else if (musicSource) {
    musicSource->SetMusicMuted(record.muteMusic);
  }
}

void SoundManager::OnFirstFrame() {
  MuteSource(false);
  MuteSource(true);
  // The music starts only now, so a muted player never hears its first notes; and once its clip
  // is decoded, so that the first frame does not wait for it.
  if (musicSource && musicClip_) StartRoutine(StartMusic());
}

engine::Routine SoundManager::StartMusic() {
  while (!musicClip_->Decoded()) co_await engine::WaitNextFrame();
  musicSource->PlayMusic(musicClip_, musicLoop_);
}

void SoundManager::LoadTable(const engine::TextResources& data, engine::AudioSystem& audio,
                             const std::string& assetDir) {
  musicSource = &audio;
  soundSource = &audio;
  soundClipInfors.clear();
  lastPlayed_ = -1;
  const auto text = data.Load("scene/sounds.json");
  if (!text) return;
  const engine::JsonParseResult parsed = engine::ParseJson(*text);
  if (!parsed.value || !parsed.value->is_object()) {
    engine::Log::Error("scene/sounds.json cannot be read: " + parsed.error);
    return;
  }
  const engine::JsonValue& root = *parsed.value;
  const std::string base = assetDir.empty() ? std::string() : assetDir + "/";
  // Clips decode in the background in the order asked for. The music goes first: it is the longest
  // to decode and the first played, from the first frame on, as soon as it is done.
  if (auto music = root.find("music"); music != root.end() && music->is_object()) {
    if (auto clip = music->find("clip"); clip != music->end() && clip->is_string())
      musicClip_ = audio.LoadClip(base + clip->get<std::string>());
    if (auto loop = music->find("loop"); loop != music->end() && loop->is_boolean()) musicLoop_ = loop->get<bool>();
  }
  auto table = root.find("soundClipInfors");
  if (table == root.end() || !table->is_array()) return;
  for (const engine::JsonValue& entry : *table) {
    if (!entry.is_object()) continue;
    SoundClipInfor info;
    if (auto id = entry.find("id"); id != entry.end() && id->is_string()) info.id = id->get<std::string>();
    if (auto clip = entry.find("audioClip"); clip != entry.end() && clip->is_string())
      info.audioClip = audio.LoadClip(base + clip->get<std::string>());
    if (auto volume = entry.find("clipVolume"); volume != entry.end() && volume->is_number())
      info.clipVolume = volume->get<float>();
    soundClipInfors.push_back(std::move(info));
  }
}

}  // namespace game
