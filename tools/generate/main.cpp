// courseware-generate LESSON_DIR OUT_DIR: writes the application folder (every module file
// speech.tsv, the list of sounds for tools/make-speech, voices.tsv, the voices it speaks them
// in, and course.json, the settings the program reads) from the lesson data.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "course_file.h"
#include "registry.h"
#include "shared_modules.h"
#include "voice_profiles.h"

namespace fs = std::filesystem;

namespace {

// Writes the file only when its contents change, so unchanged modules keep their times.
void writeIfChanged(const fs::path& file, const std::string& text) {
  {
    // A file that does not exist yet fails to open and so counts as changed. This block ends
    // before the rename, because some systems refuse to replace a file that is still open.
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() == text) return;
    }
  }
  fs::create_directories(file.parent_path());
  // The text first goes to a file beside the target, so a write that fails here throws with the
  // old file still in place.
  const fs::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
  }
  fs::rename(temp, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: courseware-generate LESSON_DIR OUT_DIR\n";
    return 2;
  }
  try {
    const gen::Lessons lessons = gen::Lessons::load(argv[1]);
    gen::GenContext ctx(lessons);
    for (const auto& [name, generate] : gen::moduleGenerators()) {
      (void)name;
      generate(ctx);
    }
    if (!gen::registrationErrors().empty()) {
      for (const std::string& e : gen::registrationErrors()) std::cerr << e << "\n";
      return 1;
    }
    gen::buildSharedModules(ctx);

    const fs::path out = argv[2];
    for (const auto& [path, module] : ctx.modules())
      writeIfChanged(out / (path + ".json"), module.text());
    std::string tsv;
    for (const auto& [path, segments] : ctx.speechSegments()) {
      tsv.append(path);
      for (const gen::SpeechSegment& s : segments)
        tsv.append("\t").append(s.voice).append("\t").append(s.text);
      tsv.append("\n");
    }
    writeIfChanged(out / "speech.tsv", tsv);
    writeIfChanged(out / "voices.tsv", gen::voiceProfileList(lessons.course));
    writeIfChanged(out / "course.json", gen::courseFile(lessons));
    std::cout << "courseware-generate: " << ctx.modules().size() << " modules, "
              << ctx.speechSegments().size() << " sounds in " << out.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "courseware-generate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
