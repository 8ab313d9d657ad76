#pragma once
// Events that the stage delivers to clips and to handlers on the whole stage.

#include <functional>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Clip;

enum class EventType {
  Press,     // mouse button down over the target
  Release,   // mouse button up over the target, wherever the press was
  Click,     // press and release on one target
  RollOver,  // the pointer entered the clip or one of its descendants (does not bubble)
  RollOut,   // the pointer left the clip and all its descendants (does not bubble)
  Move,      // the pointer moved over the target
  FocusIn,   // a text field gained the keyboard focus
  Change,    // the text of an input field changed by typing
  KeyDown,   // a key while the target has the focus
};

struct Event {
  EventType type;
  Clip* target = nullptr;         // the object hit (or the focused field)
  Clip* currentTarget = nullptr;  // the object whose handler runs
  Point stage;                    // pointer in stage coordinates
  std::string key;                // KeyDown: the key's name ("Backspace", "Tab", "A", ...)

  // The pointer in currentTarget's own coordinates.
  Point local() const;
};

using Handler = std::function<void(Event&)>;

}  // namespace engine
