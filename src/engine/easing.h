#pragma once
// Robert Penner's easing equations: f(t, b, c, d) gives the value at time t of a change from
// b by c over duration d.

#include <functional>

namespace engine {

using Easing = std::function<double(double t, double b, double c, double d)>;

namespace ease {
double linear(double t, double b, double c, double d);
double inQuad(double t, double b, double c, double d);
double outQuad(double t, double b, double c, double d);
double inOutQuad(double t, double b, double c, double d);
double inCubic(double t, double b, double c, double d);
double outCubic(double t, double b, double c, double d);
// Elastic ease-out with the default amplitude (the change itself) and period (d x 0.3).
double outElastic(double t, double b, double c, double d);
double inElastic(double t, double b, double c, double d);
double outBack(double t, double b, double c, double d);
double outBounce(double t, double b, double c, double d);
}  // namespace ease

}  // namespace engine
