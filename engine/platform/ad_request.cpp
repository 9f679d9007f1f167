/*
 * Fills in an advert request step by step; each setter returns the builder, so calls can be
 * chained.
 */
#include "engine/platform/ad_request.h"

#include <utility>

namespace engine {

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string deviceId) {
  request_.testDevices.push_back(std::move(deviceId));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  // Assignment, so a repeated key keeps its last value.
  request_.extras[std::move(key)] = std::move(value);
  return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected = childDirected;
  return *this;
}

}  // namespace engine
