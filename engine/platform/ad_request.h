#pragma once
// An advert request and its builder: test devices, extra key/value pairs (the game sends one,
// "npa" = "1", for non-personalised adverts) and the child-directed tag.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AdRequest {
  std::vector<std::string> testDevices;
  std::map<std::string, std::string> extras;
  std::optional<bool> childDirected;  // unset: the request says nothing about it
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string deviceId);
  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine
