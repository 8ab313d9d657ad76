#pragma once
// Where an exercise's items start and which option answers each question, so that no
// pattern of place gives the answers away: item orders are fixed-seed shuffles that are not
// the slots' order, not reversed, not a cyclic shift of it, and (with four or more pairs)
// leave no item level with its own slot; choice keys use every option about as often and
// neither repeat one option nor alternate. The seed is the exercise's own name, so a course
// built twice is laid out the same way.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen::placement {

// A seed from the exercise's module path and symbol name.
std::uint64_t seedOf(const std::string& modulePath, const std::string& symbol);

// Whether `order` (order[k]: the place of item k, for items whose own place is k) is one that
// a pupil could follow without reading: the same order, reversed, or a cyclic shift.
bool followsPattern(const std::vector<int>& order);

// order[k]: the row (or cell) at which item k starts, for n items whose own slots lie in rows
// 0..n-1. No pattern of followsPattern, and no item on its own row when n >= 4. Two items
// can only be swapped, so two give the reversed order. `alsoReject` may refuse further orders
// (a sort refuses those whose categories would read in order).
std::vector<int> homeOrder(std::size_t n, std::uint64_t seed,
                           const std::function<bool(const std::vector<int>&)>& alsoReject = {});

// Whether a key (one option number per question, from 1) is constant or alternates between
// two options, or steps through the options in turn (1, 2, 3, 1, ...).
bool keyFollowsPattern(const std::vector<int>& key, int choices);

// A key for `questions` questions of `choices` options: every option used as often as the
// others or once more, and no pattern of keyFollowsPattern where three or more questions
// allow one.
std::vector<int> choiceKey(std::size_t questions, int choices, std::uint64_t seed);

}  // namespace gen::placement
