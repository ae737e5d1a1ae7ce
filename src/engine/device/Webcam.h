#pragma once
// One still picture from the first V4L2 webcam (YUYV frames, memory-mapped streaming), written
// as a PNG. Blocks for up to a few seconds: run it off the main thread.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::Webcam {

// The first "videoN" device under `devices` that can capture video, or nothing.
std::optional<std::filesystem::path> FindCamera(const std::filesystem::path& devices);
// Captures one frame no larger than maxSize on its long side (as the camera allows) into `png`.
bool CaptureStill(const std::filesystem::path& device, int maxSize, const std::filesystem::path& png,
                  std::string& error);

}  // namespace engine::Webcam
