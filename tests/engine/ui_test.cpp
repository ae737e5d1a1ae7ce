/*
 * Checks the UI elements from canvas scaling to text, partly by calling their calculations
 * directly and partly by running frames in a Harness. The running tests build a canvas, hang
 * elements under it, step some frames, then compare rectangles, hit tests or screenshot pixels
 * with values worked out by hand. Changes to an element or the screen size need a frame before
 * what is drawn reflects them, so the order of change, step and read matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Harness.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// The path is joined from adjacent literals, so the macro must expand to a string literal.
const char* kFont = PB_TEST_SOURCE_DIR "/data/fonts/Andika-Bold.ttf";

GameObject* Child(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = parent.CreateChild(name);
  o->Rect().anchoredPosition = pos;
  o->Rect().sizeDelta = size;
  return o;
}

// Bounding box of the pixels brighter than the background, in screen pixels.
struct Box {
  // Starts inside out, so the first lit pixel sets all four edges. With nothing lit, maxX stays
  // below minX.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
// Looks at the red channel alone, so what is measured must be strong in red and the background
// dark.
Box LitPixels(const Texture& shot) {
  Box b;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x)
      if (shot.GetPixel(x, y).r > 128) {
        b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
      }
  return b;
}

}  // namespace

TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeight) {
  struct Case {
    float w, h, m, expected;
  };
  // The two ratios are blended as powers, not averaged: 2520x1080 gives 1.3125 and 1, and m = 0.5
  // gives their geometric mean, about 1.146, rather than 1.156. A screen without width falls back
  // to 1 instead of 0.
  const Case cases[] = {
      {1920, 1080, 0.0f, 1.0f},
      {1280, 720, 0.0f, 2.0f / 3.0f},
      {3840, 2160, 0.7f, 2.0f},
      {1920, 1440, 0.0f, 1.0f},                          // 4:3, width only
      {1920, 1440, 1.0f, 4.0f / 3.0f},                   // 4:3, height only
      {2520, 1080, 0.5f, std::sqrt(2520.0f / 1920.0f)},  // 21:9, geometric mean
      {1920, 1440, -3.0f, 1.0f},                         // m clamped to 0
      {1920, 1440, 7.0f, 4.0f / 3.0f},                   // m clamped to 1
      {0, 1080, 0.5f, 1.0f},                             // no screen yet
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactor({c.w, c.h}, {1920, 1080}, c.m), c.expected, 1e-5f)
        << c.w << "x" << c.h << " m=" << c.m;
}

TEST(CanvasScaler, WorldPositionsAreScreenPixelsUnderAScaledCanvas) {
  Harness h(1280, 720);
  ASSERT_TRUE(h.IsReady());
  GameObject& root = h.CreateCanvas("UI");
  EXPECT_NEAR(root.GetComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(root.Rect().Size().x, 1920.0f, 1e-3f);  // the root spans the reference width

  // 300 units right of the centre = 200 pixels; 150 × 150 units = 100 × 100 pixels.
  GameObject* box = Child(root, "box", {300, 0}, {150, 150});
  box->AddComponent<Image>()->color = {1, 1, 1, 1};
  // The screen centre is (640, 360), and 300 units times 2/3 add 200 pixels, giving x = 840.
  glm::vec3 world = box->Rect().WorldPosition();
  EXPECT_NEAR(world.x, 840.0f, 1e-3f);
  EXPECT_NEAR(world.y, 360.0f, 1e-3f);

  glm::vec2 local;
  // Asserted, because local has no value to compare if the conversion fails. The point is (10,
  // -20) pixels from the box's centre, and dividing by 2/3 gives (15, -30).
  ASSERT_TRUE(box->Rect().ScreenPointToLocalPoint({850, 340}, local));
  EXPECT_NEAR(local.x, 15.0f, 1e-3f);
  EXPECT_NEAR(local.y, -30.0f, 1e-3f);
  glm::vec2 back = box->Rect().LocalPointToScreenPoint(local);
  EXPECT_NEAR(back.x, 850.0f, 1e-3f);
  EXPECT_NEAR(back.y, 340.0f, 1e-3f);

  h.Frames(1);
  Box lit = LitPixels(*h.Screenshot());
  // The 100 pixels run from 840 - 50 = 790 to 889, since the last lit pixel is counted in. The hit
  // test below agrees: x = 795 is inside, 785 is not.
  EXPECT_EQ(lit.minX, 790);
  EXPECT_EQ(lit.maxX, 889);
  EXPECT_EQ(lit.minY, 310);
  EXPECT_EQ(lit.maxY, 409);
  EXPECT_EQ(h.app().input().Raycast({795, 315}), box);
  EXPECT_EQ(h.app().input().Raycast({785, 315}), nullptr);

  // A new screen size takes effect on the next frame.
  h.app().SetScreenSize(1920, 1080);
  h.Frames(1);
  // At full size the scale is 1, so the box sits at 960 + 300.
  EXPECT_NEAR(box->Rect().WorldPosition().x, 1260.0f, 1e-3f);
}

TEST(ImageElement, SetNativeSizeUsesPixelsPerUnit) {
  Harness h(320, 180);
  GameObject& root = h.CreateCanvas("UI");
  GameObject* o = Child(root, "img", {0, 0}, {10, 10});
  o->Rect().anchorMin = {0, 0};
  o->Rect().anchorMax = {1, 1};  // stretched: SetNativeSize pins the anchors
  auto* image = o->AddComponent<Image>();
  image->SetNativeSize();  // no sprite: nothing
  EXPECT_EQ(o->Rect().sizeDelta, glm::vec2(10, 10));
  // At 50 pixels per unit the 200 x 100 texture comes out as 400 x 200, double its pixel size.
  image->sprite = Sprite::Create(Texture::Create(200, 100), {0, 0}, 50.0f);
  image->SetNativeSize();
  EXPECT_EQ(o->Rect().anchorMax, o->Rect().anchorMin);
  EXPECT_EQ(o->Rect().Size(), glm::vec2(400, 200));
}

TEST(RawImageElement, CropToFillCutsTheOverflowEvenlyAndNeverStretches) {
  struct Case {
    const char* name;
    int width, height;  // the texture
    glm::vec4 uvRect;
    glm::vec2 size;      // the rectangle it is drawn over
    glm::vec4 expected;  // x0, y0, x1, y1
  };
  // uvRect holds a corner and a size, while the expected values are two corners. For the partial
  // case, 0.5 of 400 x 200 is a square of 200 pixels; a 100 x 200 rectangle keeps half its width,
  // so 0.125 goes from each side and 0.625 to 0.875 remains.
  const Case cases[] = {
      {"same shape", 650, 600, {0, 0, 1, 1}, {325, 300}, {0, 0, 1, 1}},
      {"wider: the sides go", 900, 300, {0, 0, 1, 1}, {300, 300}, {1.0f / 3, 0, 2.0f / 3, 1}},
      {"taller: top and bottom go", 300, 600, {0, 0, 1, 1}, {300, 300}, {0, 0.25f, 1, 0.75f}},
      {"inside a part of the texture", 400, 200, {0.5f, 0, 0.5f, 1}, {100, 200}, {0.625f, 0, 0.875f, 1}},
      {"an empty rectangle draws the part as it is", 900, 300, {0, 0, 1, 1}, {0, 10}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject o("raw");
    auto* raw = o.AddComponent<RawImage>();
    raw->texture = Texture::Create(c.width, c.height);
    raw->uvRect = c.uvRect;
    raw->cropToFill = true;
    const glm::vec4 uv = raw->DrawnUv(c.size);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(uv[i], c.expected[i], 1e-6f) << i;
    // The part drawn has the rectangle's shape, so nothing is stretched.
    if (c.size.x > 0 && c.size.y > 0) {
      // Width over height of the drawn part in texture pixels, not in UV units: the 900 x 300 case
      // keeps 300 x 300, which matches its square rectangle.
      EXPECT_NEAR((uv[2] - uv[0]) * c.width / ((uv[3] - uv[1]) * c.height), c.size.x / c.size.y, 1e-4f);
    }
    raw->cropToFill = false;
    EXPECT_EQ(raw->DrawnUv(c.size),
              glm::vec4(c.uvRect.x, c.uvRect.y, c.uvRect.x + c.uvRect.z, c.uvRect.y + c.uvRect.w));
  }
}

TEST(SliderElement, ValueIsClampedAndShownAsTheFill) {
  Harness h(320, 180);
  GameObject& root = h.CreateCanvas("UI");
  GameObject* fill = Child(root, "fill", {0, 0}, {0, 0});
  auto* slider = root.CreateChild("slider")->AddComponent<Slider>();
  slider->fillRect = &fill->Rect();
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // Listeners hear changes of the clamped value: the repeated 0.25 is silent, 1.5 arrives as 1 and
  // -1 as 0, and NaN is not reported.
  for (float v : {0.25f, 0.25f, 1.5f, -1.0f, NAN}) slider->SetValue(v);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
  slider->SetValueWithoutNotify(0.6f);
  EXPECT_EQ(heard.size(), 3u);
  // The silent setter still moves the fill, whose right anchor follows the value.
  EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, 0.6f);
  EXPECT_FLOAT_EQ(fill->Rect().anchorMin.x, 0.0f);
}

TEST(TextElement, DecomposedTextIsNormalisedToPrecomposed) {
  // "Việt" with the dot and the circumflex as combining marks.
  EXPECT_EQ(NormalizeNfc("Vi\x65\xCC\x82\xCC\xA3t"), "Vi\xE1\xBB\x87t");
  EXPECT_EQ(NormalizeNfc("plain"), "plain");
  EXPECT_EQ(NormalizeNfc("\xff\xfe"), "\xff\xfe");  // not UTF-8: left alone
}

TEST(TextElement, RendersAlignedInItsRectAndCachesTheRender) {
  Harness h(640, 360);
  GameObject& root = h.CreateCanvas("UI");
  // With scaling off, one unit is one pixel, so the 600 wide rect covers x from 20 to 620 on the
  // 640 wide screen.
  root.GetComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* o = Child(root, "label", {0, 0}, {600, 100});
  auto* text = o->AddComponent<Text>();
  text->font = Font::Load(kFont);
  ASSERT_TRUE(text->font);
  text->text = "Hello Привет Xin chào";
  text->fontSize = 30;
  text->color = {1, 0.2f, 0.2f, 1};
  text->alignment = TextAnchor::MiddleLeft;
  h.Frames(1);
  Box left = LitPixels(*h.Screenshot());
  EXPECT_GE(left.minX, 20);
  EXPECT_LT(left.minX, 26);  // the rect starts at x = 20
  EXPECT_GT(left.maxY, 170);
  EXPECT_LT(left.minY, 190);

  text->alignment = TextAnchor::MiddleRight;
  h.Frames(1);
  Box right = LitPixels(*h.Screenshot());
  EXPECT_LE(right.maxX, 620);
  EXPECT_GT(right.maxX, 612);
  // Equal widths show that alignment only shifts the text.
  EXPECT_EQ(right.maxX - right.minX, left.maxX - left.minX);

  // Read after the alignment change has been drawn, so the counts below start from a settled
  // render.
  int renders = text->RenderCount();
  text->color = {1, 1, 1, 0.5f};  // a tint: no new render
  h.Frames(3);
  EXPECT_EQ(text->RenderCount(), renders);
  text->text = "Changed";
  h.Frames(1);
  EXPECT_EQ(text->RenderCount(), renders + 1);
  text->fontSize = 40;
  h.Frames(1);
  EXPECT_EQ(text->RenderCount(), renders + 2);

  // Wrapping: a narrow rect makes the text taller than one line.
  text->text = "one two three four five six";
  // Measured while the rect is still 600 wide and the words fit on one line; the narrowing has to
  // come after.
  float oneLine = text->PreferredSize().y;
  o->Rect().sizeDelta.x = 120;
  EXPECT_GT(text->PreferredSize().y, 2 * oneLine);
}

TEST(TextElement, MissingFontIsAnErrorNotACrash) {
  {
    // The echo guard and the capture end with this block, so they cover only the failed load.
    engine::ScopedLogEcho quietLog;
    LogCapture log;
    EXPECT_EQ(Font::Load("no/such/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("Font not found"));
  }
  Harness h(320, 180);
  GameObject& root = h.CreateCanvas("UI");
  auto* text = Child(root, "t", {0, 0}, {100, 40})->AddComponent<Text>();
  text->text = "no font";
  h.Frames(1);
  EXPECT_EQ(text->PreferredSize(), glm::vec2(0, 0));
}

TEST(UiTweens, AlphaOfGraphicsGroupsAndEffectsTweensAndDiesWithTheElement) {
  Harness h(320, 180, 0.1f);
  GameObject& root = h.CreateCanvas("UI");
  GameObject* o = Child(root, "piece", {0, 0}, {50, 50});
  auto* image = o->AddComponent<Image>();
  auto* outline = o->AddComponent<Outline>();
  outline->effectColor = {0, 0, 0, 0.7f};
  auto* group = root.AddComponent<CanvasGroup>();
  bool done = false;
  // The steps are 0.1 s. After three, the outline is halfway, at 0.35, and the image has done 0.75
  // of the way from 1 to 0.5, at 0.625. The group needs 1 s, so it alone is left running after
  // six.
  TweenAlpha(outline, 0.0f, 0.6f)->SetEase(Ease::Linear).OnComplete([&] { done = true; });
  TweenAlpha(image, 0.5f, 0.4f)->SetEase(Ease::Linear);
  TweenAlpha(group, 0.0f, 1.0f);
  h.Frames(3);
  EXPECT_NEAR(outline->effectColor.a, 0.7f * 0.5f, 1e-4f);
  EXPECT_NEAR(image->color.a, 0.625f, 1e-4f);
  h.Frames(3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(outline->effectColor.a, 0.0f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_EQ(Tweens::Complete(&root), 1);  // the group's, still running
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  // A tween of an element that goes away is dropped with it.
  TweenAlpha(image, 1.0f, 1.0f);
  h.Frames(1);
  // Only the component is destroyed and its object stays, so the tween has to follow the
  // component's life, not just that of the object it is looked up by.
  Destroy(image);
  h.Frames(3);
  EXPECT_FALSE(Tweens::IsTweening(o));
}
