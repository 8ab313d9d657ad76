#include "engine/text_field.h"

#include <algorithm>

#include "engine/graphemes.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
// Byte offset of code point `index` (clamped to the end).
size_t byteOffset(const std::string& s, int index) {
  // Steps over a lead byte and its continuation bytes together: in "éa", index 1 gives byte 2.
  size_t i = 0;
  int n = 0;
  while (i < s.size() && n < index) {
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    ++n;
  }
  return i;
}
}  // namespace

int utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string utf8Prefix(const std::string& s, int codePoints) {
  return s.substr(0, byteOffset(s, std::max(0, codePoints)));
}

int TextField::length() const {
  return utf8Length(text_);
}

void TextField::setText(const std::string& utf8) {
  text_ = maxChars_ > 0 ? graphemePrefix(utf8, maxChars_) : utf8;
  caret_ = std::min(caret_, length());
  selBegin_ = selEnd_ = caret_;
  changed();
}

void TextField::setFormat(const TextFormat& f) {
  format_ = f;
  changed();
}

void TextField::setSize(double w, double h) {
  width_ = w;
  height_ = h;
  changed();
}

void TextField::setInput(bool on) {
  input_ = on;
  changed();
}
void TextField::setSelectable(bool on) {
  selectable_ = on;
  changed();
}
void TextField::setMaxChars(int n) {
  // Zero means no limit. Text already longer is not cut here.
  maxChars_ = std::max(0, n);
  changed();
}
void TextField::setMultiline(bool on) {
  multiline_ = on;
  changed();
}
void TextField::setBorder(bool on, uint32_t color) {
  border_ = on;
  borderColor_ = color;
  changed();
}
void TextField::setBackground(bool on, uint32_t color) {
  background_ = on;
  backgroundColor_ = color;
  changed();
}

bool TextField::typeText(const std::string& utf8) {
  if (!editable() || utf8.empty()) return false;
  // Typing replaces the selection, then inserts at the caret as many whole characters as
  // the maximum leaves room for; a mark typed after a letter joins it and takes no room.
  std::string t = text_;
  const size_t b = byteOffset(t, selBegin_), e = byteOffset(t, selEnd_);
  const int at = selBegin_;
  if (e > b) t.erase(b, e - b);
  const size_t insertAt = byteOffset(t, at);
  std::string add = utf8;
  if (maxChars_ > 0) {
    // Each whole character typed adds at least one to the count, less the one or two that
    // may join what stands before and after the caret: start there and take fewer until
    // the text fits.
    const int room = maxChars_ - graphemeCount(t);
    int take = std::min(graphemeCount(utf8), std::max(0, room + 2));
    for (;; --take) {
      add = graphemePrefix(utf8, take);
      std::string candidate = t;
      candidate.insert(insertAt, add);
      if (take == 0 || graphemeCount(candidate) <= maxChars_) break;
    }
  }
  if (add.empty() && e == b) {
    // A full one-character field takes a new character in place of its own, wherever the
    // caret stands (a mark that joins its letter was taken above): the pupil corrects a
    // letter box by typing over it.
    if (maxChars_ != 1 || text_.empty()) return false;
    select(0, length());
    return typeText(utf8);
  }
  t.insert(insertAt, add);
  text_ = t;
  caret_ = selBegin_ = selEnd_ = at + utf8Length(add);
  changed();
  return true;
}

bool TextField::backspace() {
  if (!editable()) return false;
  if (selEnd_ > selBegin_) {
    const size_t b = byteOffset(text_, selBegin_), e = byteOffset(text_, selEnd_);
    text_.erase(b, e - b);
    caret_ = selEnd_ = selBegin_;
    changed();
    return true;
  }
  if (caret_ <= 0) return false;
  // The whole character before the caret goes: a flag, not half of one.
  const std::vector<int> starts = graphemeBoundaries(text_);
  const auto before = std::lower_bound(starts.begin(), starts.end(), caret_) - 1;
  const int from = *before;
  const size_t b = byteOffset(text_, from), e = byteOffset(text_, caret_);
  text_.erase(b, e - b);
  caret_ = selBegin_ = selEnd_ = from;
  changed();
  return true;
}

void TextField::setCaret(int index) {
  caret_ = selBegin_ = selEnd_ = std::clamp(index, 0, length());
  changed();
}

void TextField::select(int begin, int end) {
  // The ends may come in either order; the caret goes to the later one.
  selBegin_ = std::clamp(std::min(begin, end), 0, length());
  selEnd_ = std::clamp(std::max(begin, end), 0, length());
  caret_ = selEnd_;
  changed();
}

}  // namespace engine
