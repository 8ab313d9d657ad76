#include "placement.h"

#include <algorithm>
#include <random>

namespace gen::placement {

namespace {

// A Fisher-Yates shuffle on the engine's raw numbers: std::shuffle and the standard
// distributions differ between libraries, this does not.
template <class T>
void shuffle(std::vector<T>& v, std::mt19937_64& rng) {
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng() % i]);
}

bool fixedPoint(const std::vector<int>& order) {
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] == static_cast<int>(k)) return true;
  return false;
}

constexpr int kTries = 10000;

}  // namespace

std::uint64_t seedOf(const std::string& modulePath, const std::string& symbol) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  std::string key = modulePath;
  key += '|';
  key += symbol;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

bool followsPattern(const std::vector<int>& order) {
  const int n = static_cast<int>(order.size());
  bool reversed = true;
  for (int k = 0; k < n; ++k) reversed = reversed && order[k] == n - 1 - k;
  if (reversed) return true;
  for (int shift = 0; shift < n; ++shift) {
    bool shifted = true;
    for (int k = 0; k < n && shifted; ++k) shifted = order[k] == (k + shift) % n;
    if (shifted) return true;
  }
  return false;
}

std::vector<int> homeOrder(std::size_t n, std::uint64_t seed,
                           const std::function<bool(const std::vector<int>&)>& alsoReject) {
  std::vector<int> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = static_cast<int>(n - 1 - k);
  if (n < 3) return order;  // one item stays, two can only swap
  std::mt19937_64 rng(seed);
  std::vector<int> fallback;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::vector<int> candidate(n);
    for (std::size_t k = 0; k < n; ++k) candidate[k] = static_cast<int>(k);
    shuffle(candidate, rng);
    if (followsPattern(candidate) || (n >= 4 && fixedPoint(candidate))) continue;
    if (alsoReject && alsoReject(candidate)) {
      if (fallback.empty()) fallback = candidate;
      continue;
    }
    return candidate;
  }
  return fallback.empty() ? order : fallback;
}

bool keyFollowsPattern(const std::vector<int>& key, int choices) {
  const std::size_t n = key.size();
  if (n == 0) return true;
  const auto periodic = [&](std::size_t period) {
    for (std::size_t k = period; k < n; ++k)
      if (key[k] != key[k - period]) return false;
    return true;
  };
  if (periodic(1) || periodic(2)) return true;
  // Stepping through the options in turn, up or down, once it comes round again.
  if (n <= static_cast<std::size_t>(choices)) return false;
  for (int step : {1, -1}) {
    bool stepping = true;
    for (std::size_t k = 1; k < n && stepping; ++k)
      stepping = (key[k] - 1) == ((key[k - 1] - 1 + step + choices) % choices);
    if (stepping) return true;
  }
  return false;
}

std::vector<int> choiceKey(std::size_t questions, int choices, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  // Balanced counts: each option questions / choices times, the remainder to options that
  // the seed picks.
  std::vector<int> options(static_cast<std::size_t>(choices));
  for (int c = 0; c < choices; ++c) options[static_cast<std::size_t>(c)] = c + 1;
  shuffle(options, rng);
  std::vector<int> key;
  for (std::size_t q = 0; q < questions; ++q)
    key.push_back(options[q % static_cast<std::size_t>(choices)]);
  if (questions < 3) return key;  // one or two answers always read as some pattern
  std::vector<int> first = key;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    shuffle(key, rng);
    if (!keyFollowsPattern(key, choices)) return key;
  }
  return first;
}

}  // namespace gen::placement
