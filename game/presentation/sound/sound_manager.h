#pragma once
// The scene's one audio player: a music channel that is only muted from here, and an effects
// channel on which clips from the scene's table play once by id. The mute flags live in the player
// record; both are applied before the first frame and again whenever the settings ask. It does not
// own the audio output nor store the mute flags (the player record does). BuildScene (game/app)
// calls LoadTable, which fills the table, both channels and the music clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "game/core/singleton_component.h"

namespace engine {
class AudioClip;
class AudioSystem;
class TextResources;
}  // namespace engine

namespace game {

struct SoundClipInfor {
  std::string id;
  std::shared_ptr<engine::AudioClip> audioClip;
  float clipVolume = 1;  // kept with the table; clips play at full volume
};

class SoundManager : public ScreenObjFrameWork::SingletonComponent<SoundManager> {
 public:
  std::vector<SoundClipInfor> soundClipInfors;
  // Both channels are voices of the one audio output; null plays nothing.
  engine::AudioSystem* musicSource = nullptr;
  engine::AudioSystem* soundSource = nullptr;

  // Plays the first clip registered under the id (exact match) on the scene's sound manager;
  // an unknown id, or no manager, plays nothing and reports nothing.
  static void SoundPlayOneShot(const std::string& nameSound);
  static void ButtonClickedSound() { SoundPlayOneShot("Button"); }
  // True applies the record's muteSound to the effects channel, false its muteMusic to the music.
  void MuteSource(bool sound);

  // The clip of the first entry under the id, null when none.
  const SoundClipInfor* FindClip(const std::string& nameSound) const;
  void PlayOneShot(const std::string& nameSound);
  // The entry that played last (null before any): the automation state and tests read it.
  const SoundClipInfor* LastPlayed() const {
    return lastPlayed_ >= 0 && lastPlayed_ < static_cast<int>(soundClipInfors.size()) ? &soundClipInfors[lastPlayed_] : nullptr;
  }
  int PlayedCount() const { return playedCount_; }
  // The manager of the scene, found without complaint when there is none.
  static SoundManager* Find();

  // The table of scene/sounds.json; clips are loaded through `audio`. Starts the music clip on
  // the music channel.
  void LoadTable(const engine::TextResources& data, engine::AudioSystem& audio, const std::string& assetDir);

 protected:
  void OnFirstFrame() override;

 private:
  // Plays the music clip once it is decoded (at once when it is).
  engine::Routine StartMusic();

  std::shared_ptr<engine::AudioClip> musicClip_;
  int lastPlayed_ = -1;  // index into soundClipInfors
  int playedCount_ = 0;
  bool musicLoop_ = true;
};

}  // namespace game
