/*
 * Computes eased values by turning time t into a fraction of the duration d, bending that fraction
 * along a curve, then scaling by the change c and adding the start b. No state is kept, and d must
 * not be zero because t is divided by it.
 */
#include "engine/easing.h"

#include <cmath>

namespace engine::ease {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

double linear(double t, double b, double c, double d) {
  return c * t / d + b;
}
double inQuad(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double outQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double inOutQuad(double t, double b, double c, double d) {
  // Time is counted in half durations: with b = 0, c = 100, d = 10, t = 5 becomes 1, takes the
  // second half and gives 50.
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  --t;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double outCubic(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}

double outElastic(double t, double b, double c, double d) {
  if (t <= 0) return b;
  t /= d;
  // Without this the last value would miss b + c by about 0.0005 of c, as the sine has not quite
  // died away.
  if (t >= 1) return b + c;
  const double p = d * 0.3;
  const double a = c;
  const double s = p / 4;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}

double inElastic(double t, double b, double c, double d) {
  if (t <= 0) return b;
  t /= d;
  if (t >= 1) return b + c;
  const double p = d * 0.3;
  const double s = p / 4;
  t -= 1;
  return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}

double outBack(double t, double b, double c, double d) {
  const double s = 1.70158;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double outBounce(double t, double b, double c, double d) {
  t /= d;
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    // Moves t to the centre of this arc, where the value dips to 0.75 of c.
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}

}  // namespace engine::ease
