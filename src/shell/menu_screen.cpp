#include "shell/menu_screen.h"

namespace courseware {

void MenuScreen::onEnterPage(int page) {
  if (page == 1) clip().gotoPage(1);
}

void MenuScreen::findParent() {
  engine::Clip* up = &clip();
  for (int level = 0; level < 3 && up; ++level) up = up->parent();
  myParent_ = up ? up->weak_from_this() : engine::ClipWeak{};
}

void MenuScreen::loadInNewSlot(const std::string& path) {
  loader_.replace(clip()).load(path);
}

void MenuScreen::wireButton(engine::Clip& button, const std::string& key, engine::Handler h) {
  button.on(engine::EventType::Click, key, std::move(h));
  button.setMouseChildren(false);
  button.setHandCursor(true);
}

void MenuScreen::wireReturnButton() {
  if (auto back = clip().child("returnBtn"))
    wireButton(*back, "onReturnToMenu", [this](engine::Event&) { onReturnToMenu(); });
}

void MenuScreen::onReturnToMenu() {
  // Unloading the menu's slot discards this very screen (its component dies at the end of
  // the dispatch), so from here on only the local reference to the menu is used.
  engine::ClipPtr menu = myParent_.lock();
  if (!menu) return;
  if (auto* owner = dynamic_cast<SlotOwner*>(menu->component())) owner->loader().clear();
  menu->gotoPage(1);
}

}  // namespace courseware
