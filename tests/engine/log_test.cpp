/*
 * Checks that a capture collects the lines logged while it exists, with errors also listed apart,
 * and that echo guards switch the copy to stderr without hiding lines from captures.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

using engine::Log::Error;
using engine::Log::Message;

TEST(Log, CaptureSeesLinesWithTheirLevel) {
  engine::LogCapture capture;
  {
    engine::ScopedLogEcho quietLog;
    Message("first line");
    Error("Cannot find file!");
  }
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Cannot find file!"});
  EXPECT_TRUE(capture.Contains("first"));
  EXPECT_FALSE(capture.Contains("absent"));
}

TEST(Log, CaptureEndsWithItsScope) {
  auto outer = std::make_unique<engine::LogCapture>();
  {
    engine::ScopedLogEcho quietLog;
    {
      // Captures overlap: the outer one receives "a" as well as "b" and so ends with two lines.
      engine::LogCapture inner;
      Message("a");
      EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Message("b");
  }
  EXPECT_EQ(outer->Lines().size(), 2u);
}

TEST(Log, EchoGuardsNestAndPutBackWhatWasThere) {
  const bool before = engine::Log::EchoesToStderr();
  {
    engine::ScopedLogEcho quiet;
    EXPECT_FALSE(engine::Log::EchoesToStderr());
    {
      engine::ScopedLogEcho loud(true);
      EXPECT_TRUE(engine::Log::EchoesToStderr());
      // Guards in one scope are destroyed last first, so this one puts back true before the loud
      // one puts back false.
      engine::ScopedLogEcho quietAgain(false);
      EXPECT_FALSE(engine::Log::EchoesToStderr());
    }
    EXPECT_FALSE(engine::Log::EchoesToStderr()) << "the inner guards put back the outer one's setting";
  }
  EXPECT_EQ(engine::Log::EchoesToStderr(), before);
}
