#pragma once
// The simulated network behind the advert objects: one event thread running posted work in due
// order (equal due times in posting order), the scripted outcomes, the recorded requests and the
// presenter. Shared by the network façade and every advert object it made. Its delays are on the
// TimeSource: under a driven clock work runs only as the driver's Advance reaches it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ad_request.h"
#include "engine/platform/ad_types.h"
#include "engine/time/time_source.h"

namespace engine {

struct RecordedAdRequest {
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdRequest request;
};

class AdSimulator final : public TimeSource::Follower {
 public:
  AdSimulator(AdScreenInfo screen, AdSimulationSettings settings);
  ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  // Stops the thread and drops work not yet run. Posting afterwards does nothing.
  void Shutdown();

  // Runs `work` on the event thread after `simulatedSeconds` (scaled by the time scale).
  void Post(double simulatedSeconds, std::function<void()> work);
  bool OnEventThread() const { return std::this_thread::get_id() == threadId_; }
  bool WaitUntilIdle(std::chrono::milliseconds limit);

  void Initialize(const std::string& appId);
  bool IsInitialized() const;
  std::string AppId() const;

  void SetScreen(AdScreenInfo screen);
  AdScreenInfo Screen() const;
  const AdSimulationSettings& Settings() const { return settings_; }

  void ScriptLoad(AdFormat format, AdLoadOutcome outcome);
  void ScriptShow(AdFormat format, AdShowOutcome outcome);
  // Takes the next scripted outcome, or the default one.
  AdLoadOutcome NextLoad(AdFormat format);
  AdShowOutcome NextShow(AdFormat format);

  void Record(AdFormat format, const std::string& unitId, const AdRequest& request);
  std::vector<RecordedAdRequest> Requests() const;

  // One load of an ad object: records the request, then raises the scripted outcome on the
  // network thread (loaded, or failed-to-load with its message) unless the object was let go
  // meanwhile (`gone` names its flag; the flag and `loaded` are guarded by state->mutex).
  template <class State>
  void SimulateLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                    std::shared_ptr<State> state, bool State::*gone) {
    Record(format, unitId, request);
    const AdLoadOutcome outcome = NextLoad(format);
    Post(*outcome.delaySeconds, [state = std::move(state), gone, outcome] {
      {
        std::lock_guard lock(state->mutex);
        if ((*state).*gone) return;
        if (outcome.fill) state->loaded = true;
      }
      if (outcome.fill)
        state->loadedEvent.Raise();
      else
        state->failedEvent.Raise(outcome.errorMessage);
    });
  }

  void SetPresenter(std::shared_ptr<AdOverlayPresenter> presenter);
  std::shared_ptr<AdOverlayPresenter> Presenter() const;

  // Driven clock: runs everything due by `now`, work that work posts included, then returns.
  void CatchUp(TimeSource::SteadyPoint now) override;

 private:
  struct Work {
    TimeSource::SteadyPoint due;
    unsigned long long sequence;
    std::function<void()> run;
  };
  void Run();

  const AdSimulationSettings settings_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Work> queue_;  // kept sorted by (due, sequence)
  unsigned long long nextSequence_ = 0;
  bool running_ = false;     // work is being run right now
  bool stopping_ = false;
  std::optional<TimeSource::SteadyPoint> releasedUpTo_;  // driven clock: a CatchUp lets work due by then run
  AdScreenInfo screen_;
  bool initialized_ = false;
  std::string appId_;
  std::map<AdFormat, std::deque<AdLoadOutcome>> loadScript_;
  std::map<AdFormat, std::deque<AdShowOutcome>> showScript_;
  std::vector<RecordedAdRequest> requests_;
  std::shared_ptr<AdOverlayPresenter> presenter_;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace engine
