// The sound, mode, pair and builder catalogues: the shipped files fill every slot the game asks for, and
// damaged ones are logged and read as far as they go.
#include <gtest/gtest.h>

#include "app/Catalogues.h"
#include "core/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {

// Goes from the shipped file to real clips: the lists are counted first, then applied to an
// AudioManager whose clips must have a length. The audio output has to open first, or the test
// stops there.
TEST(SoundCatalogue, TheShippedCatalogueFillsEverySlotWithAPlayableClip) {
  ASSERT_TRUE(engine::Audio::EnsureOpen());
  const app::SoundCatalogue catalogue = app::SoundCatalogue::LoadAsset();
  EXPECT_EQ(catalogue.music.size(), 2u);
  // An assertion rather than an expectation, because the next line indexes entry 1.
  ASSERT_EQ(catalogue.musicTunes.size(), 2u);
  EXPECT_EQ(catalogue.musicTunes[1].size(), 1u) << "the jigsaw has a second tune to take by turns";
  EXPECT_EQ(catalogue.effects.size(), 10u);
  EXPECT_FALSE(catalogue.click.empty());

  engine::GameObject holder("AudioManager");
  AudioManager* audio = holder.AddComponent<AudioManager>();
  // The capture starts after the catalogue was read, so the error check below covers only what
  // ApplyTo logs.
  engine::LogCapture log;
  catalogue.ApplyTo(*audio);
  EXPECT_TRUE(log.Errors().empty());
  ASSERT_EQ(audio->sfxSound.size(), 10u);
  // The null test comes first, so a missing clip fails the check instead of being dereferenced.
  for (const auto& clip : audio->sfxSound) EXPECT_TRUE(clip && clip->Seconds() > 0.0);
  for (const auto& clip : audio->bgMusic) EXPECT_TRUE(clip && clip->Seconds() > 0.0);
  ASSERT_EQ(audio->bgMusicTunes.size(), 2u);
  // The outer list has one entry per music slot; a slot without extra tunes has an empty inner
  // list and passes without a check.
  for (const auto& tunes : audio->bgMusicTunes)
    for (const auto& clip : tunes) EXPECT_TRUE(clip && clip->Seconds() > 0.0);
  EXPECT_TRUE(audio->defaultButtonSound);
  // Compares with the catalogue instead of a fixed number, so alternative clicks may be added or
  // left out, but none may be lost on the way.
  EXPECT_EQ(audio->buttonSound.size(), catalogue.altClicks.size());
}

// A wrong entry becomes an empty name instead of vanishing, because the game finds sounds by
// index. Dropping the 7 would move "c.ogg" from index 2 to index 1.
TEST(SoundCatalogue, DamagedCataloguesAreLoggedAndKeepTheSlotsTheyCan) {
  engine::LogCapture log;
  EXPECT_TRUE(app::SoundCatalogue::Parse("{\"music\": [\"a.ogg\"").music.empty());
  const auto partial = app::SoundCatalogue::Parse(R"({"effects": ["a.ogg", 7, "c.ogg"], "click": 3})");
  EXPECT_EQ(partial.effects, (std::vector<std::string>{"a.ogg", "", "c.ogg"})) << "later effects keep their index";
  EXPECT_TRUE(partial.click.empty());
  // One error for the cut-off text, one for the 7 among the effects and one for the numeric click.
  EXPECT_EQ(log.Errors().size(), 3u);

  log.Clear();
  const auto music = app::SoundCatalogue::Parse(R"({"music": ["a.ogg", ["b.ogg", "c.ogg", 4], 5, []]})");
  // A music entry may be a name or a list. From the list, "b.ogg" becomes the main tune and
  // "c.ogg" an extra one in the same slot of musicTunes; the 5 and the empty list each keep an
  // empty slot, so both results stay four long.
  EXPECT_EQ(music.music, (std::vector<std::string>{"a.ogg", "b.ogg", "", ""}));
  EXPECT_EQ(music.musicTunes, (std::vector<std::vector<std::string>>{{}, {"c.ogg"}, {}, {}}));
  // Counted from zero after the Clear: the 4 inside the list, the 5 and the empty list.
  EXPECT_EQ(log.Errors().size(), 3u);
}

// The list must be in mode order, because the code indexes it by mode value, as the checks below
// do with FANTASY and DINOLAND.
TEST(ModeCatalogue, TheShippedCatalogueGivesEveryModeItsContainerAndLevelSprites) {
  const std::vector<ModeContainer> containers = app::LoadModeContainers();
  ASSERT_EQ(containers.size(), static_cast<std::size_t>(kModeCount));
  for (int mode = 0; mode < kModeCount; ++mode) EXPECT_EQ(containers[static_cast<std::size_t>(mode)].mode, mode);
  EXPECT_EQ(containers[FANTASY].LevelImages.size(), 4u);
  EXPECT_EQ(containers[DINOLAND].LevelImages.size(), 4u);
  EXPECT_TRUE(containers[PHOTOS].LevelImages.empty());

  const auto sprite = containers[FANTASY].LevelImages[0].GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(sprite->rect(), (engine::RectInt{0, 0, sprite->texture()->Width(), sprite->texture()->Height()}));
  // The local variable still holds the sprite here, so a second request must return the same
  // object and not load the picture again.
  EXPECT_EQ(containers[FANTASY].LevelImages[0].GetSprite(), sprite) << "kept while in use";
}

// A bad entry costs only itself: mode 2 still gets its picture. The list has its full length even
// for text that is not JSON, so indexing by mode stays valid.
TEST(ModeCatalogue, EntriesWithoutAValidModeAreSkippedAndLogged) {
  engine::LogCapture log;
  const auto containers = app::ParseModeContainers(
      R"({"modes": [{"mode": 2, "pictures": ["k/1.png"]}, {"mode": 21, "pictures": ["x.png"]},
                    {"pictures": ["y.png"]}, {"mode": "3"}, 5]})");
  ASSERT_EQ(containers.size(), static_cast<std::size_t>(kModeCount));
  ASSERT_EQ(containers[KIDS].LevelImages.size(), 1u);
  EXPECT_EQ(containers[KIDS].LevelImages[0].asset, "k/1.png");
  // The four are mode 21 (out of range), the entry without a mode, the mode given as text and the
  // bare 5.
  EXPECT_EQ(log.Errors().size(), 4u);
  EXPECT_EQ(app::ParseModeContainers("not json").size(), static_cast<std::size_t>(kModeCount));
}

TEST(PairCatalogue, TheShippedPairsAllHaveBothPicturesAndTheirDifferences) {
  engine::LogCapture log;
  const std::vector<app::PicturePair> pairs = app::LoadPicturePairs();
  EXPECT_TRUE(log.Errors().empty());
  // Fixes the number of shipped pairs, so adding or removing one means changing this number too.
  ASSERT_EQ(pairs.size(), 12u);
  for (const app::PicturePair& pair : pairs) {
    EXPECT_FALSE(pair.a.empty());
    EXPECT_FALSE(pair.b.empty());
    EXPECT_EQ(pair.width, 900);
    EXPECT_EQ(pair.height, 700);
    EXPECT_FALSE(pair.edits.empty());
  }
}

// A damaged pair keeps its slot, so the pairs after it stay on their levels.
TEST(PairCatalogue, DamagedEntriesKeepTheLevelsInPlace) {
  engine::LogCapture log;
  const auto pairs = app::ParsePicturePairs(R"({"pairs": [
    7,
    {"a": "p/2a.png", "b": 3, "width": 900, "height": "tall", "edits": [1, {"kind": "added", "x": 5, "y": 6, "w": 7, "h": 8}]},
    {"a": "p/3a.png", "b": "p/3b.png", "width": 10, "height": 20}
  ]})");
  // The bare 7 becomes an empty pair at index 0, so the other two stay at 1 and 2.
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_TRUE(pairs[0].a.empty());
  EXPECT_EQ(pairs[1].a, "p/2a.png");
  EXPECT_TRUE(pairs[1].b.empty());
  // A height that is not a number reads as 0, while the usable fields beside it are kept.
  EXPECT_EQ(pairs[1].height, 0);
  // Edits work differently from pairs: the bad 1 is dropped, so the good edit moves up to index 0.
  ASSERT_EQ(pairs[1].edits.size(), 1u);
  EXPECT_EQ(pairs[1].edits[0].x, 5);
  EXPECT_EQ(pairs[1].edits[0].h, 8);
  EXPECT_EQ(pairs[2].b, "p/3b.png");
  EXPECT_EQ(pairs[2].height, 20);
  // A lower bound: the 7, the numeric b, the textual height and the bad edit must each be
  // reported, and further messages are allowed.
  EXPECT_GE(log.Errors().size(), 4u);
  EXPECT_TRUE(app::ParsePicturePairs("not json").empty());
}

TEST(BuilderCatalogue, TheShippedCatalogueGivesEveryLockableBackgroundItsPictureAndStickers) {
  engine::LogCapture log;
  const app::BuilderCatalogue catalogue = app::BuilderCatalogue::LoadAsset();
  ASSERT_EQ(catalogue.backgrounds.size(), 20u) << "one background per lock flag of the save";
  // Scenes and backgrounds are parallel lists, and the loop uses one index for both.
  ASSERT_EQ(catalogue.scenes.size(), catalogue.backgrounds.size());
  for (std::size_t i = 0; i < catalogue.backgrounds.size(); ++i) {
    const auto background = catalogue.backgrounds[i].GetSprite();
    ASSERT_TRUE(background) << "background " << i;
    EXPECT_GT(background->rect().width, background->rect().height) << "backgrounds are landscape";
    ASSERT_FALSE(catalogue.scenes[i].categorySprites.empty()) << "background " << i;
    for (const CategorySprites& category : catalogue.scenes[i].categorySprites) {
      EXPECT_TRUE(category.categoryIcon.GetSprite());
      // Calling front() needs at least one sticker; the parser keeps that rule by leaving out
      // categories without any.
      EXPECT_TRUE(category.categoryItems.front().GetSprite());
    }
  }
  // Checked last, so errors logged while the sprites were fetched count as well as those from
  // reading the catalogue.
  EXPECT_TRUE(log.Errors().empty());
}

TEST(BuilderCatalogue, DamagedEntriesKeepTheBackgroundsInPlace) {
  engine::LogCapture log;
  const auto catalogue = app::BuilderCatalogue::Parse(R"({"backgrounds": [
    7,
    {"picture": "b.png", "categories": [{"icon": "i.png", "stickers": []},
                                         {"icon": "j.png", "stickers": ["s.png", "t.png"]}]}]})");
  ASSERT_EQ(catalogue.backgrounds.size(), 2u);
  EXPECT_TRUE(catalogue.backgrounds[0].asset.empty()) << "a damaged background keeps its index";
  EXPECT_EQ(catalogue.backgrounds[1].asset, "b.png");
  // The category with icon "i.png" has no stickers and is dropped, so index 0 is now the one with
  // "j.png" and its item 1 is "t.png".
  ASSERT_EQ(catalogue.scenes[1].categorySprites.size(), 1u) << "an empty category is left out";
  EXPECT_EQ(catalogue.scenes[1].categorySprites[0].categoryItems[1].asset, "t.png");
  // One error for the 7 and one for the empty category.
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(app::BuilderCatalogue::Parse("[").backgrounds.empty());
}

}  // namespace
