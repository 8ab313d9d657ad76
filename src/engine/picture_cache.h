#pragma once
// The decoded pictures of one module. Every picture a module file names shares its module's
// cache, so whatever the renderer decodes for them goes when the module's clips and library
// go. The decoded form is the renderer's own (type-erased here: the engine draws nothing).

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class PictureCache {
 public:
  // True when `file` was decoded before; `decoded` is then its pixels, or empty when it
  // could not be decoded.
  bool find(const std::string& file, std::shared_ptr<void>& decoded) const {
    auto it = entries_.find(file);
    if (it == entries_.end()) return false;
    decoded = it->second;
    return true;
  }
  void store(const std::string& file, std::shared_ptr<void> decoded) {
    entries_[file] = std::move(decoded);
  }

 private:
  std::unordered_map<std::string, std::shared_ptr<void>> entries_;
};

}  // namespace engine
