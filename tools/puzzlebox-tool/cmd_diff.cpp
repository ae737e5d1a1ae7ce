// puzzlebox-tool diff A.png B.png [--subsquare 7 --tolerance 0.12 --expand 2]
// Compares two pictures as the spot-the-difference detector does and prints every region it
// would find, one JSON object a line: {"centerX","centerY","radius","points"}. Whoever makes a
// picture pair checks with it that the pair has exactly the differences intended.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "engine/gfx/ImageCodec.h"
#include "spotdiff/Differentiator.h"

namespace {

// Feeds two pictures to the game's difference detector and prints what it finds. RunDiff sets the
// detector from the options, then hands it both images, then calls CompareImage, and asks for
// regions only once HasMap is true. Finding no region prints nothing and still exits with 0; an
// unreadable picture or an absent map gives 1, wrong usage 2.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& path) {
  auto picture = engine::ImageCodec::LoadFile(path);
  if (!picture) std::fprintf(stderr, "diff: cannot read %s\n", path.c_str());
  return picture;
}

int Usage() {
  std::fprintf(stderr,
               "usage: puzzlebox-tool diff A.png B.png [--subsquare 7 --tolerance 0.12 "
               "--expand 2]\n");
  return 2;
}

int RunDiff(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  Differentiator detector;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--subsquare" || a == "--tolerance" || a == "--expand") {
      if (i + 1 >= args.size()) return Usage();
      const std::string& value = args[++i];
      std::size_t used = 0;
      try {
        if (a == "--subsquare")
          detector.subsquare = std::stoi(value, &used);
        else if (a == "--expand")
          detector.expandMisMatch = std::stoi(value, &used);
        else
          detector.colorTolerance = std::stof(value, &used);
      } catch (const std::exception&) {
        return Usage();
      }
      // stoi and stof stop at the first character they cannot use: "2.5" for --subsquare gives 2
      // with one character used out of three, and is refused here.
      if (used != value.size()) return Usage();
    } else if (a.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2 || detector.subsquare < 1) return Usage();

  auto first = LoadPicture(files[0]);
  auto second = LoadPicture(files[1]);
  // Both files are loaded before this test, so one run reports both when neither can be read.
  if (!first || !second) return 1;
  detector.SetImage1(std::move(first));
  detector.SetImage2(std::move(second));
  detector.CompareImage();
  if (!detector.HasMap()) return 1;

  const std::vector<int> points = detector.FindAllRegions();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // circle and points run in parallel: entry i of each describes the same region. The ordered
    // JSON type keeps the members in the order written here.
    const auto& found = detector.circle[i];
    const nlohmann::ordered_json line = {
        {"centerX", found.centerX}, {"centerY", found.centerY}, {"radius", found.radius}, {"points", points[i]}};
    std::printf("%s\n", line.dump().c_str());
  }
  return 0;
}

const tool::Registration registration{"diff", "A.png B.png [--subsquare 7 --tolerance 0.12 --expand 2]", &RunDiff};

}  // namespace
