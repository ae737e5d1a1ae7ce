// The daily bonus (one per calendar day of the local clock) and the daily reward pop-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Catalogues.h"
#include "content/DownloadManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/time/Clock.h"
#include "progress/DailyBonusManager.h"
#include "progress/DailyRewardView.h"
#include "views/screen_fixture.h"

namespace {

using engine::Clock;
using engine::LocalDateTime;
using ::testing::ElementsAre;

// Left at the defaults, the hour and minute give midnight, the same value a stored date parses
// back to, so At(2026, 5, 1) can be compared with it directly.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return LocalDateTime{year, month, day, hour, minute, 0, 0};
}
// The text a grant is expected to leave in the save. The time of day is dropped first, so 09:00
// and 23:59 of one day give the same string.
std::string Stored(const LocalDateTime& date) { return engine::FormatDefaultDateTime(date.Midnight()); }

// Runs the daily bonus on a clock the test sets, with a pop-up wired by hand beside two plain
// screens whose loads go into the journal.
class DailyBonusTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}, {GAME, FULL, "Game"}},
          [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
            engine::GameObject* object = canvas.CreateChild("DailyReward");
            popup = object->AddComponent<DailyRewardView>();
            popup->_playButton = AddButton(*object, "Play");
            popup->_closeButton = AddButton(*object, "Close");
            popup->_levelIcon = object->CreateChild("Icon")->AddComponent<engine::RawImage>();
            popup->_playText = AddText(*object, "PlayText");
            screens.push_back(popup);
          });
    GameManager::local->LoadLocalizedText("english.json");
  }
  void TearDown() override {
    // The override is static and would outlive this test, so later tests would run on its date.
    Clock::ClearLocalTimeOverride();
    ScreenTest::TearDown();
  }
  // The clock stays at the given time after the return, so whatever the test does next also
  // happens on that day.
  bool CheckOn(const LocalDateTime& now) {
    Clock::SetLocalTimeOverride(now);
    return GameManager::daily->CheckDailyBonus();
  }
  // The menu is opened first so that the pop-up has a screen to return to. Dropping the journal
  // here leaves later expectations with just the loads that follow.
  void OpenPopup() {
    OpenFull(MODE);
    GameManager::view->LoadView(DAILY_REWARD);
    TakeJournal();
  }
  DailyRewardView* popup = nullptr;
};

// No value and an empty text are separate cases of a missing date, hence the optional.
struct BonusCase {
  const char* name;
  std::optional<std::string> stored;
  LocalDateTime now;
  bool granted;
};

TEST_F(DailyBonusTest, GrantsOncePerCalendarDay) {
  const LocalDateTime d = At(2026, 3, 10);
  // A bonus is due when today is later than the stored day, or when the stored text gives no real
  // date. One minute decides it: 23:59 on 10 March is refused, 00:00 on 11 March is granted.
  const BonusCase cases[] = {
      {"first bonus ever (no value)", std::nullopt, At(2026, 3, 10, 9), true},
      {"first bonus ever (empty text)", std::string(), At(2026, 3, 10, 9), true},
      {"same day, late evening", Stored(d), At(2026, 3, 10, 23, 59), false},
      {"next day just after midnight", Stored(d), At(2026, 3, 11, 0, 0), true},
      {"three days later", Stored(d), At(2026, 3, 13, 12), true},
      {"across a month and year end", Stored(At(2026, 12, 31)), At(2027, 1, 1, 0, 1), true},
      {"clock set back a day", Stored(d), At(2026, 3, 9, 12), false},
      {"unreadable date", std::string("31/02/2026 garbage"), At(2026, 3, 10, 8), true},
      {"impossible date", std::string("2/30/2026 12:00:00 AM"), At(2026, 3, 10, 8), true},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fields are set anew for each case, so the order of the table does not matter.
    Data().dailyBonusTime = c.stored;
    Data().dailyBonusNumber = 4;
    EXPECT_EQ(CheckOn(c.now), c.granted);
    EXPECT_EQ(Data().dailyBonusNumber, c.granted ? 5 : 4);
    // A refusal must leave the stored text as it was: with the clock back on 9 March the save
    // still says 10 March. A grant stores today, and three days away still add one bonus, not
    // three.
    EXPECT_EQ(Data().dailyBonusTime, c.granted ? std::optional(Stored(c.now)) : c.stored);
  }
}

TEST_F(DailyBonusTest, SecondCheckOnTheSameDayGrantsNothingAndTheStoredDateReadsBack) {
  Data().dailyBonusTime.reset();
  Data().dailyBonusNumber = 0;
  EXPECT_TRUE(CheckOn(At(2026, 5, 1, 23, 59)));
  EXPECT_EQ(Data().dailyBonusNumber, 1);
  ASSERT_TRUE(Data().dailyBonusTime.has_value());
  EXPECT_EQ(engine::ParseDefaultDateTime(*Data().dailyBonusTime), At(2026, 5, 1));
  EXPECT_FALSE(CheckOn(At(2026, 5, 1, 23, 59)));
  EXPECT_EQ(Data().dailyBonusNumber, 1);
  // After a clock set back and put right again, the bonus comes back on the next real day.
  EXPECT_FALSE(CheckOn(At(2026, 4, 28, 10)));
  EXPECT_TRUE(CheckOn(At(2026, 5, 2)));
  // Four checks, two grants: the refused ones neither count nor move the stored date.
  EXPECT_EQ(Data().dailyBonusNumber, 2);
}

TEST_F(DailyBonusTest, PopupShowsTheDaysPictureAndPlaysTheNewestDailyLevel) {
  auto texture = engine::Texture::Create(40, 30);
  GameManager::download->dailyRewardTexture = texture;
  Data().dailyBonusTime.reset();
  Data().dailyBonusNumber = 0;
  ASSERT_TRUE(CheckOn(At(2026, 5, 1, 8)));
  OpenPopup();
  EXPECT_EQ(popup->_playText->text, GameManager::local->GetLocalizedValue("play"));
  EXPECT_EQ(popup->_playText->font, latin);
  EXPECT_EQ(popup->_levelIcon->texture, texture);

  // Starts from another mode, so the check below proves that Play sets it.
  GameManager::level->CurrentMode = FANTASY;
  popup->_playButton->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentMode, DAILYREWARD);
  // The bonus number counts from one and levels from zero, so the first bonus plays level 0.
  EXPECT_EQ(GameManager::level->CurrentLevel, 0);
  const auto& sprite = GameManager::level->CurrentSprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (engine::RectInt{0, 0, 40, 30}));
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_THAT(TakeJournal(), ElementsAre("Game.Load"));
}

// Built-in daily pictures of the given widths (each one pixel tall), as the catalogue gives them.
void GiveBuiltInPictures(std::initializer_list<int> widths) {
  GameManager::daily->_builtInPictures.clear();
  // The width serves as the picture's identity in the expectations.
  for (int width : widths)
    GameManager::daily->_builtInPictures.emplace_back(
        engine::Sprite::Create(engine::Texture::Create(width, 1), glm::vec2{0.0f, 0.0f}));
}

TEST_F(DailyBonusTest, WithoutTheDaysPictureTheBuiltInOneIsShownAndPlayed) {
  GameManager::download->dailyRewardTexture = nullptr;
  GiveBuiltInPictures({11, 12, 13});
  Data().dailyBonusNumber = 5;  // level 4: the second built-in picture
  OpenPopup();
  ASSERT_TRUE(popup->_levelIcon->texture);
  EXPECT_TRUE(popup->_levelIcon->enabled());
  // Level 4 with three pictures: 4 % 3 = 1, the one 12 wide.
  EXPECT_EQ(popup->_levelIcon->texture->Width(), 12);

  popup->_playButton->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentMode, DAILYREWARD);
  EXPECT_EQ(GameManager::level->CurrentLevel, 4);
  ASSERT_TRUE(GameManager::level->CurrentSprite);
  EXPECT_EQ(GameManager::level->CurrentSprite->texture(), popup->_levelIcon->texture);
  EXPECT_THAT(TakeJournal(), ElementsAre("Game.Load"));
  // Playing spends nothing; the number moves on a granted check.
  EXPECT_EQ(Data().dailyBonusNumber, 5);
}

TEST_F(DailyBonusTest, ADailyLevelTakesTheServersPictureOnceItIsThereAndTheBuiltInOneTillThen) {
  GiveBuiltInPictures({11, 12});
  // Empties the slots first, so that level 1 alone has a server picture.
  GameManager::download->ResetTextureArray();
  auto arrived = engine::Texture::Create(650, 600);
  GameManager::download->texArray[1] = arrived;
  EXPECT_EQ(GameManager::daily->LevelTexture(0)->Width(), 11);
  EXPECT_EQ(GameManager::daily->LevelTexture(1), arrived);
  EXPECT_EQ(GameManager::daily->LevelTexture(2)->Width(), 11);  // the built-in ones go round
  EXPECT_EQ(GameManager::daily->LevelTexture(3)->Width(), 12);
  // An index past the slots must fall back to the built-in pictures. With two of them, 12 is right
  // as long as kTextureSlots is even.
  EXPECT_EQ(GameManager::daily->LevelTexture(DownloadManager::kTextureSlots + 1)->Width(), 12);
  // A negative level gives null instead of going round.
  EXPECT_EQ(GameManager::daily->LevelTexture(-1), nullptr);
  GiveBuiltInPictures({});
  EXPECT_EQ(GameManager::daily->LevelTexture(0), nullptr);
}

TEST_F(DailyBonusTest, WithNoPictureAtAllPlayStartsNoLevel) {
  GameManager::download->dailyRewardTexture = nullptr;
  GiveBuiltInPictures({});
  Data().dailyBonusNumber = 1;
  OpenPopup();
  // Compared after the tap, to show that no game was started.
  const int started = GameManager::Instance->gameLoadTimes;
  engine::ScopedLogEcho quietLog;
  // Must exist before the tap to catch the message checked below.
  engine::LogCapture log;
  popup->_playButton->onClick.Invoke();
  EXPECT_EQ(GameManager::Instance->gameLoadTimes, started);
  EXPECT_EQ(GameManager::view->CurrentView(), popup);
  EXPECT_FALSE(popup->_levelIcon->enabled());
  EXPECT_TRUE(log.Contains("No daily reward picture"));
}

TEST(DailyCatalogue, TheShippedCatalogueNamesPicturesThatLoadAtTheLevelSize) {
  const std::vector<LevelPicture> pictures = app::LoadDailyPictures();
  EXPECT_GE(pictures.size(), 3u);
  for (const LevelPicture& picture : pictures) {
    SCOPED_TRACE(picture.asset);
    auto sprite = picture.GetSprite();
    // Stops here on a picture that fails to load, before the sprite is dereferenced.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->Width(), 650);
    EXPECT_EQ(sprite->texture()->Height(), 600);
  }
  // Text that does not parse gives an empty list.
  EXPECT_TRUE(app::ParseDailyPictures("not json").empty());
}

TEST_F(DailyBonusTest, CloseReloadsTheMenuAndKeepsTheBonus) {
  Data().dailyBonusTime.reset();
  Data().dailyBonusNumber = 2;
  ASSERT_TRUE(CheckOn(At(2026, 5, 1, 8)));
  OpenPopup();
  popup->_closeButton->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load", "Mode.Ready"));
  EXPECT_FALSE(popup->gameObject()->ActiveSelf());
  // The check granted the bonus before the pop-up opened, 2 to 3, so closing without playing does
  // not lose it.
  EXPECT_EQ(Data().dailyBonusNumber, 3);
}

}  // namespace
