// Where sound paths are looked up, and that none leaves the application folder.

#include "sound_test_support.h"

namespace sound_test {
namespace {

TEST(SoundPath, ResolvesUnderTheApplicationFolderOnly) {
  // A nullptr marks a path that must be refused. Climbing above the folder is enough for that,
  // even when the path comes back: `sounds/main/../../../app/sounds/add.mp3` would end inside
  // /app. `sounds/..` names the folder itself and is refused too, and so are backslash and
  // drive-letter roots, whatever the platform.
  const std::pair<const char*, const char*> cases[] = {
      {"sounds/main/add.mp3", "/app/sounds/main/add.mp3"},
      {"contents/mainScenes/units/unit3/sounds/main/word0.mp3",
       "/app/contents/mainScenes/units/unit3/sounds/main/word0.mp3"},
      {"sounds/./main//add.mp3", "/app/sounds/main/add.mp3"},
      {"sounds/x/../main/add.mp3", "/app/sounds/main/add.mp3"},
      {"../add.mp3", nullptr},
      {"sounds/../../add.mp3", nullptr},
      {"sounds/main/../../../app/sounds/add.mp3", nullptr},
      {"/etc/passwd", nullptr},
      {"\\windows\\add.mp3", nullptr},
      {"C:/add.mp3", nullptr},
      {"", nullptr},
      {"sounds/..", nullptr},
  };
  for (const auto& [path, file] : cases) {
    const auto got = engine::SoundEngine::resolvePath("/app", path);
    if (file)
      EXPECT_EQ(got.value_or("<none>"), file) << path;
    else
      EXPECT_FALSE(got) << path << " -> " << *got;
  }
}

TEST_F(SoundTest, ShortAndContentPathsPlay) {
  for (const char* path : {"sounds/main/word.mp3", "contents/unit3/sounds/main/word0.mp3"}) {
    auto sound = engine->makeSound(path, 1);
    EXPECT_FALSE(sound->failed()) << path;
    playNow(*sound);
    EXPECT_FALSE(silent(run(0.3))) << path;
  }
  EXPECT_TRUE(debugLines.empty());
}

TEST_F(SoundTest, APathLeavingTheApplicationFolderPlaysNothing) {
  const std::string outside = fs::path(appFolder()).parent_path() / "outside.mp3";
  // The file has to exist, or the sounds below would fail merely for being missing and prove
  // nothing about the path rule.
  ASSERT_TRUE(fs::exists(outside));
  for (const std::string& path :
       {std::string("../outside.mp3"), std::string("sounds/main/../../../outside.mp3"), outside}) {
    // Emptied for each path, so that the single line expected below can only come from this one.
    debugLines.clear();
    auto sound = engine->makeSound(path, 1);
    EXPECT_TRUE(sound->failed()) << path;
    EXPECT_EQ(sound->length(), 0) << path;
    EXPECT_EQ(sound->play(), nullptr) << path;
    EXPECT_TRUE(silent(run(0.2))) << path;
    ASSERT_EQ(debugLines.size(), 1u) << path;
    EXPECT_NE(debugLines[0].find(path), std::string::npos) << debugLines[0];
  }
}

}  // namespace
}  // namespace sound_test
