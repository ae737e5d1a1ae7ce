/*
 * Checks that a LogCapture records the lines logged during its lifetime, with their level, and
 * that captures can be nested.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

using engine::Log::Error;
using engine::Log::Message;

TEST(Log, CaptureSeesLinesWithTheirLevel) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture capture;
  Message("first line");
  Error("Cannot find file!");
  engine::Log::SetEchoToStderr(true);
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Cannot find file!"});
  EXPECT_TRUE(capture.Contains("first"));
  EXPECT_FALSE(capture.Contains("absent"));
}

TEST(Log, CaptureEndsWithItsScope) {
  engine::Log::SetEchoToStderr(false);
  auto outer = std::make_unique<engine::LogCapture>();
  { engine::LogCapture inner; Message("a"); EXPECT_EQ(inner.Lines().size(), 1u); }
  Message("b");
  engine::Log::SetEchoToStderr(true);
  // Both captures received "a", so the inner one neither takes lines away from the outer one nor
  // stops it when it ends.
  EXPECT_EQ(outer->Lines().size(), 2u);
}
