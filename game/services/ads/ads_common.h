#pragma once
// Types the advert manager and its network handlers share: the user's consent, the advert states
// of each kind, and the callback types of show calls and of the events.
#include <functional>
#include <string>

#include "engine/scene/event.h"

namespace game::MyScript {

// Saved as its integer value.
enum class ConsentType { Unknown = 0, Personalized = 1, NonPersonalized = 2 };

enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };

// A show call's callbacks: one target each, or none (an empty function).
using AdCallback = std::function<void()>;
using RewardAdGrantedCallback = std::function<void(const std::string& rewardId, double rewardAmount)>;

// The events: any number of subscribers, called in the order they were added.
using AdEvent = engine::Event<>;
using RewardAdGrantedEvent = engine::Event<const std::string&, double>;

std::string ConsentTypeName(ConsentType consent);
std::string AdStateName(AdState state);

}  // namespace game::MyScript
