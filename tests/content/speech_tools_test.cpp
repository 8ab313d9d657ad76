// The speech tools around the voice profiles: the generator refuses a voice table it cannot
// resolve; make-speech keeps to the application folder, falls back to espeak-ng, saying so
// once, where a profile's voice is missing, and makes a sound again when its line or the voices
// change.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "lesson_files.h"

namespace {

namespace fs = std::filesystem;

// The root of the source tree, two levels above the fixtures; the tests take the app folder and
// tools/make-speech from it.
const std::string kSource = FIXTURES_DIR "/../..";

// A file that cannot be opened reads as an empty string, so a missing error log shows up as a
// failed search in the caller.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of its statement, so the text is
// on disk before a command started next reads it.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

bool installed(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A folder for one test, removed when the test leaves its scope. The process id and the test's
// name keep parallel runs apart. It needs a running test, since current_test_info() is null
// outside one.
struct Scratch {
  fs::path dir =
      fs::temp_directory_path() / ("courseware-speech-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() { fs::remove_all(dir); }
};

TEST(SpeechTools, GeneratorRefusesAVoiceTableItCannotResolve) {
  const nlohmann::json course = lesson_files::read("course.json");
  ASSERT_TRUE(course.is_object());
  struct Case {
    const char* what;
    const char* pointer;
    nlohmann::json value;
  };
  // Each pointer names the one entry to change; a null value means that the entry is removed. The
  // braced pair of names becomes a JSON array.
  const Case cases[] = {
      {"a character without a profile", "/voices/Mia", "nobody"},
      {"a group with a member who has no voice", "/voices/Children", {"Mia", "Nobody"}},
      {"no narrator", "/voices/narrator", nullptr},
      {"a flite pitch on a Festival voice", "/voiceProfiles/woman/meanHz", 200},
      {"a profile without its engine", "/voiceProfiles/man/engine", nullptr},
      {"a tempo out of range", "/voiceProfiles/girl/tempo", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    // Every case starts from a fresh copy of the whole app folder, so its single change is the
    // only difference from the real input.
    fs::copy(kSource + "/app", scratch.dir / "in", fs::copy_options::recursive);
    nlohmann::json broken = course;
    const nlohmann::json::json_pointer at(c.pointer);
    // An entry can only be erased through its parent: /voices/narrator erases the key "narrator"
    // from /voices.
    if (c.value.is_null())
      broken[at.parent_pointer()].erase(at.back());
    else
      broken[at] = c.value;
    writeFile(scratch.dir / "in/lessons/course.json", broken.dump(2));
    const std::string command = std::string("\"") + BUILD_DIR + "/courseware-generate\" \"" +
                                (scratch.dir / "in").string() + "\" \"" +
                                (scratch.dir / "out").string() + "\" >/dev/null 2>\"" +
                                (scratch.dir / "err").string() + "\"";
    EXPECT_NE(std::system(command.c_str()), 0);
    // A failing exit status alone would also come from a program that did not start, so the
    // message must speak of a voice too. The search is case-sensitive: "Voice" in the scratch
    // folder's name does not match.
    EXPECT_NE(readFile(scratch.dir / "err").find("voice"), std::string::npos)
        << readFile(scratch.dir / "err");
  }
}

// Four runs work on one folder, each judged against the files the run before it left, so their
// order matters.
TEST(SpeechTools, MakeSpeechKeepsToTheAppFolderAndSpeaksMissingVoicesWithEspeak) {
  for (const char* tool : {"sox", "lame", "espeak-ng"})
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
  Scratch scratch;
  const fs::path app = scratch.dir / "app";
  // Neither voice exists, so espeak-ng speaks both.
  writeFile(app / "voices.tsv",
            "teacher\tfemale\tadult\tfestival\tno_such_voice_hts\t0\t0\t1\n"
            "pupil\tmale\tchild\tflite\tno_such_voice\t0\t3\t1.1\n");
  // The first line names no voice. The next two point outside the app folder, one by "..", one by
  // an absolute path.
  writeFile(app / "speech.tsv",
            "a/narrated.mp3\tGood morning.\n"
            "../escaped.mp3\tteacher\tOut.\n" +
                ("/" + (scratch.dir / "absolute.mp3").relative_path().string()) +
                "\tteacher\tOut.\n"
                "b/dialogue.mp3\tteacher\tHello.\tpupil\tHi!\tteacher+pupil\tTogether.\n"
                "c/unknown.mp3\tnobody\tWho is it?\n");
  const std::string command = kSource + "/tools/make-speech \"" + app.string() + "\" 2>\"" +
                              (scratch.dir / "err").string() + "\"";
  // Refused paths and unknown voices are reported, yet the run still succeeds.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string err = readFile(scratch.dir / "err");

  for (const char* made : {"a/narrated.mp3", "b/dialogue.mp3", "c/unknown.mp3"})
    EXPECT_GT(fs::exists(app / made) ? fs::file_size(app / made) : 0, 1000u) << made << "\n" << err;
  EXPECT_FALSE(fs::exists(scratch.dir / "escaped.mp3"));
  EXPECT_FALSE(fs::exists(scratch.dir / "absolute.mp3"));
  // One line for the missing voices, one for each refused path, one for the unknown profile.
  size_t lines = 0;
  // Counting every line also catches unexpected output from the tools that the script calls.
  for (char ch : err) lines += ch == '\n';
  EXPECT_EQ(lines, 4u) << err;
  EXPECT_NE(err.find("no_such_voice_hts, flite no_such_voice; espeak-ng speaks them instead"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("unknown voice \"nobody\""), std::string::npos) << err;

  // A second run makes nothing while the voices and the list stay; a line whose text changed
  // is made again, alone; everything once the voices change.
  const auto madeAt = fs::last_write_time(app / "b/dialogue.mp3");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(fs::last_write_time(app / "b/dialogue.mp3"), madeAt);
  const auto narratedAt = fs::last_write_time(app / "a/narrated.mp3");
  std::string list = readFile(app / "speech.tsv");
  // 13 is the length of "Good morning."; replace() throws if the text is not found.
  list.replace(list.find("Good morning."), 13, "Good evening.");
  writeFile(app / "speech.tsv", list);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_NE(fs::last_write_time(app / "a/narrated.mp3"), narratedAt);
  EXPECT_EQ(fs::last_write_time(app / "b/dialogue.mp3"), madeAt);
  // No line of the list uses the added profile, yet the dialogue must be made again: a change
  // anywhere in the table counts.
  writeFile(app / "voices.tsv",
            readFile(app / "voices.tsv") + "extra\tmale\tadult\tflite\trms\t0\t0\t1\n");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_NE(fs::last_write_time(app / "b/dialogue.mp3"), madeAt);
  EXPECT_TRUE(fs::exists(app / "a/narrated.mp3"));
}

}  // namespace
