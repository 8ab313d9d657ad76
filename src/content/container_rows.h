#pragma once
// The page containers of the unit sections: which symbol of which module is a container,
// whether it has a page turner, and the opening sound it starts on every entry to page 1.

#include <string>
#include <vector>

namespace courseware::content {

// The symbols that are the containers in the content.
inline const char* const kMainSymbol = "Main";                      // grammar, review, workbook
inline const char* const kReadingRootSymbol = "reading";            // the reading module's root
inline const char* const kActivitiesRootSymbol = "activities";      // makes its Main
inline const char* const kConversationRootSymbol = "conversation";  // the conversation switch
inline const char* const kDictionaryRootSymbol = "dictionary";
inline const char* const kDictionaryContainerSymbol = "container_mc";
// The name the activities root gives the Main it makes.
inline const char* const kActivitiesContainerName = "container_mc";

struct ContainerRow {
  int unit;
  std::string section;     // "reading", "grammar", "activities", "review", "workbook"
  std::string modulePath;  // the section module
  std::string symbol;
  bool turner;               // false: a single page without back and next
  std::string openingSound;  // empty: none
};

const std::vector<ContainerRow>& containerRows();
// The row of a placement, or nullptr when the content has none for it.
const ContainerRow* containerRow(const std::string& modulePath, const std::string& symbol);

}  // namespace courseware::content
