#pragma once
// A text field: UTF-8 text in one format, fixed or typed into, drawn in a box.

#include <cstdint>
#include <string>

namespace engine {

struct TextFormat {
  std::string font = "Andika";
  double size = 20;
  uint32_t color = 0x000000;
  bool bold = false;
  enum class Align { Left, Center, Right } align = Align::Left;
};

class TextField {
 public:
  const std::string& text() const { return text_; }
  // Cut to maxChars characters when a maximum is set.
  void setText(const std::string& utf8);
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f);

  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h);

  bool input() const { return input_; }  // typed into by the pupil
  void setInput(bool on);
  bool selectable() const { return selectable_; }
  void setSelectable(bool on);
  // Characters as a reader sees them (grapheme clusters, see graphemes.h); 0: no limit.
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n);
  bool multiline() const { return multiline_; }
  void setMultiline(bool on);
  bool border() const { return border_; }
  uint32_t borderColor() const { return borderColor_; }
  void setBorder(bool on, uint32_t color = 0x000000);
  bool background() const { return background_; }
  uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackground(bool on, uint32_t color = 0xFFFFFF);

  // Editable: an input field that is selectable. Only an editable field shows a caret,
  // holds the keyboard focus and takes typing.
  bool editable() const { return input_ && selectable_; }
  // Typing: returns whether the text changed. Backspace removes the selection or the whole
  // character before the caret.
  bool typeText(const std::string& utf8);
  bool backspace();
  int caret() const { return caret_; }  // in code points
  void setCaret(int index);
  int selectionBegin() const { return selBegin_; }
  int selectionEnd() const { return selEnd_; }
  void select(int begin, int end);

  uint64_t version() const { return version_; }
  int length() const;  // in code points

 private:
  void changed() { ++version_; }

  std::string text_;
  TextFormat format_;
  double width_ = 100, height_ = 30;
  bool input_ = false, selectable_ = true, multiline_ = false;
  bool border_ = false, background_ = false;
  uint32_t borderColor_ = 0, backgroundColor_ = 0xFFFFFF;
  int maxChars_ = 0;
  int caret_ = 0, selBegin_ = 0, selEnd_ = 0;
  uint64_t version_ = 0;
};

// UTF-8 helpers used by text fields and components that cut text.
int utf8Length(const std::string& s);
std::string utf8Prefix(const std::string& s, int codePoints);

}  // namespace engine
