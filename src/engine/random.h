#pragma once
// The one source of random numbers; tests seed it.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // A real number in [0, 1).
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  // A whole number in [0, n); 0 when n <= 0.
  int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
