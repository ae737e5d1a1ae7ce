/*
 * Builds the interface that stays while game scenes come and go, then starts the game on it.
 * Screens come first because the hub takes their list; the promotion and the gate get canvases of
 * their own and are linked to the hub once it exists. The managers receive their data while the
 * hub object is hidden, and StartOver runs after the links and callbacks are set. One UiKit is
 * shared by the layout builders and holds the deferred pictures, which the splash's callback
 * finishes and a frame hook puts in place.
 */
#include "app/InterfaceScene.h"

#include <vector>

#include "app/BackKey.h"
#include "app/BuilderScene.h"
#include "app/Catalogues.h"
#include "app/GameScene.h"
#include "app/HubCalls.h"
#include "app/SpotScene.h"
#include "app/layouts/ChooserLayouts.h"
#include "app/layouts/CornerLayouts.h"
#include "app/layouts/FamilyLayouts.h"
#include "app/layouts/GameLayouts.h"
#include "app/layouts/LevelLayouts.h"
#include "app/layouts/MenuLayouts.h"
#include "app/layouts/PhotoLayouts.h"
#include "app/layouts/PromoLayouts.h"
#include "app/layouts/RewardLayouts.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneChooserView.h"
#include "builder/UnlockSceneView.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "family/GrownUpPopup.h"
#include "family/LandingPageView.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/GameView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/UnlockView.h"
#include "photo/GalleryCameraView.h"
#include "photo/PermissionView.h"
#include "progress/DailyBonusManager.h"
#include "progress/DailyRewardView.h"
#include "progress/LevelManager.h"
#include "views/DeleteView.h"
#include "views/LanguageView.h"
#include "views/LevelView.h"
#include "views/ModeView.h"
#include "views/ParentsCornerView.h"
#include "views/QuitView.h"
#include "views/RateView.h"
#include "views/SettingsView.h"
#include "views/SplashView.h"
#include "views/WelcomeView.h"

namespace app {
namespace {

// Game scenes draw at 0, so the four layers stack as interface −1, game 0, promotion 5, gate 10. A
// new canvas has to keep the gate highest, since the promotion opens it.
constexpr int kInterfaceSortingOrder = -1;
constexpr int kPromotionSortingOrder = 5;
constexpr int kGateSortingOrder = 10;

// The blend is set before ApplyScaler, so the canvas has its final scale before anything is laid
// out under it.
engine::Canvas* AddCanvas(engine::GameObject& root, int sortingOrder, float blend, glm::ivec2 screenSize) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->matchWidthOrHeight = blend;
  canvas->ApplyScaler(screenSize);
  return canvas;
}

// Every screen of the game, built hidden under `canvas`, in no particular order: the view
// manager finds them by their EView.
std::vector<AView*> BuildScreens(engine::GameObject& canvas, UiKit& kit, const Settings& settings,
                                 bool loadBehindSplash) {
  std::vector<AView*> screens;
  screens.push_back(BuildSplash(canvas, kit, settings));
  // The switch follows BuildSplash so that the splash's own pictures load at once. It stays on
  // after this function returns: the promotion and the gate are deferred too, until the
  // constructor turns it off.
  kit.DeferLoads(loadBehindSplash);  // what the splash does not show
  screens.push_back(BuildWelcome(canvas, kit, settings));
  screens.push_back(BuildLanguage(canvas, kit));
  screens.push_back(BuildQuit(canvas, kit));
  screens.push_back(BuildRate(canvas, kit, settings));
  screens.push_back(BuildLandingPage(canvas, kit, settings));
  screens.push_back(BuildSettings(canvas, kit, settings));
  screens.push_back(BuildModeMenu(canvas, kit, settings));
  screens.push_back(BuildDailyReward(canvas, kit));
  screens.push_back(BuildLevelGrid(canvas, kit));
  screens.push_back(BuildDeleteConfirm(canvas, kit));
  screens.push_back(BuildGameView(canvas, kit));
  screens.push_back(BuildGameEnd(canvas, kit));
  screens.push_back(BuildUnlock(canvas, kit, settings));
  screens.push_back(BuildNextPuzzle(canvas, kit));
  screens.push_back(BuildGalleryCamera(canvas, kit));
  screens.push_back(BuildPermission(canvas, kit));
  screens.push_back(BuildSceneChooser(canvas, kit, static_cast<int>(BuilderCatalogue::LoadAsset().backgrounds.size())));
  screens.push_back(BuildUnlockScene(canvas, kit, settings));
  screens.push_back(BuildParentsCorner(canvas, kit));
  // A builder may return null; such entries go before the loop below dereferences them and before
  // the view manager gets the list.
  std::erase(screens, nullptr);
  // A screen whose layout already set a canvas group keeps it; the others get one on their own
  // object.
  for (AView* screen : screens)
    if (!screen->_canvasGroup) screen->_canvasGroup = screen->gameObject()->AddComponent<engine::CanvasGroup>();
  return screens;
}

}  // namespace

// The screens and fonts are taken by value and moved into their managers, so a caller that still
// needs its list, as the constructor does, passes a copy.
GameManager* AddHub(engine::GameObject& parent, const Settings& settings, std::vector<AView*> screens,
                    std::vector<std::shared_ptr<engine::Font>> fonts, const std::vector<PicturePair>& pairs) {
  engine::GameObject* hubObject = parent.CreateChild("GameManager");
  // Hidden before the managers are added, so that they do not start on their default data.
  hubObject->SetActive(false);
  GameManager* hub = AddManagers(*hubObject);
  hubObject->GetComponent<ViewManager>()->_viewReference = std::move(screens);
  auto* data = hubObject->GetComponent<DataManager>();
  // The manager's present name is passed as the fallback, so a missing setting leaves it
  // unchanged.
  data->saveLibraryName = settings.GetString("saveLibraryName", data->saveLibraryName);
  // The catalogue itself is read here, on the calling thread, as the lambda's capture; only its
  // Load call runs on the worker.
  auto* audio = hubObject->GetComponent<AudioManager>();
  // The mixer opens and the sounds load on the audio worker while the splash shows.
  audio->LoadInBackground([catalogue = SoundCatalogue::LoadAsset()] { return catalogue.Load(); });
  audio->SetVolumes(settings.GetVolume("musicVolume"), settings.GetVolume("effectsVolume"));
  std::vector<ModeContainer> modes = LoadModeContainers();
  AddPairLevels(modes, pairs);
  hubObject->GetComponent<LevelManager>()->_modeContainers = std::move(modes);
  auto* download = hubObject->GetComponent<DownloadManager>();
  // A temporary settings object works out the size by the spot scene's own rule from the same
  // pairs, so downloaded pairs are sized like the shipped ones.
  const glm::ivec2 pairSize = SpotSceneSettings{.pairs = pairs}.PairSize();
  download->pairPictureWidth = pairSize.x;
  download->pairPictureHeight = pairSize.y;
  // An empty address is a normal set-up and passes silently; only one that is given and refused is
  // logged, and start-up goes on either way.
  const std::string server = settings.GetString("contentServerBaseUrl");
  if (!server.empty() && !download->SetServerBaseUrl(server))
    engine::Log::Error("Interface: the content server URL is not usable; pictures come from the disk only");
  hubObject->GetComponent<LocalizationManager>()->fonts = std::move(fonts);
  hubObject->GetComponent<DailyBonusManager>()->_builtInPictures = LoadDailyPictures();
  hubObject->GetComponent<SceneBuilderManager>()->_bgSprites = BuilderCatalogue::LoadAsset().backgrounds;
  return hub;
}

Interface::Interface(engine::World& world, const Settings& settings, glm::ivec2 screenSize, bool loadBehindSplash) {
  // Worked out once from the starting screen size and shared by the three canvases, so they scale
  // alike.
  const float blend = GameManager::ScreenBlend(screenSize.x, screenSize.y);

  engine::GameObject& root = world.CreateScene("Interface").Root();
  engine::Canvas* viewCanvas = AddCanvas(root, kInterfaceSortingOrder, blend, screenSize);
  engine::GameObject* screensRoot = UiKit::Stretch(root, "ViewCanvas");
  screensRoot->SetActive(false);
  std::vector<AView*> screens = BuildScreens(*screensRoot, kit, settings, loadBehindSplash);

  // The promotion's pop-up has a canvas of its own: over the screens, under the gate that its
  // Now button opens.
  engine::GameObject& promotionRoot = world.CreateScene("Promotion").Root();
  AddCanvas(promotionRoot, kPromotionSortingOrder, blend, screenSize);
  promotionRoot.SetActive(false);
  BuildInHouseAd(promotionRoot, kit);

  engine::GameObject& gateRoot = world.CreateScene("Gate").Root();
  AddCanvas(gateRoot, kGateSortingOrder, blend, screenSize);
  GrownUpPopup* gate = BuildGrownUpGate(gateRoot, kit);
  kit.DeferLoads(false);  // the worker starts on what was deferred

  RegisterGameScene(world, GameSceneSettings{});
  // One loaded list feeds both the spot scene and the hub's levels, which keeps the two in step.
  const std::vector<PicturePair> pairs = LoadPicturePairs();
  RegisterSpotScene(world, SpotSceneSettings{.pairs = pairs});
  RegisterBuilderScene(world, BuilderSceneSettings{.scenes = BuilderCatalogue::LoadAsset().scenes});

  hub = AddHub(root, settings, screens, kit.LanguageFonts(), pairs);
  hub->_viewCanvas = viewCanvas;
  hub->_canvasScaler = viewCanvas;
  // The hub gets the gate's first child as its panel, not the gate object itself.
  if (gate) hub->grownUpPanel = gate->gameObject()->Child(0);
  hub->inhouseAds = AddInHouseAds(root, settings.GetString("promotionServerBaseUrl"), promotionRoot);
  // The callback holds this object, whose kit does the loading, so the Interface must outlive the
  // splash's use of it.
  for (AView* screen : screens)
    if (auto* splash = dynamic_cast<SplashView*>(screen)) splash->_finishLoading = [this] { kit.FinishLoads(); };
  for (AView* screen : screens)
    if (auto* menu = dynamic_cast<ModeView*>(screen))
      menu->_showInHouseAd = [] { GameManager::Instance->ShowInHouseAdCanvas(); };

  hub->StartOver(*screensRoot);  // start-up: registration, initialisation, the splash slides in
  // Without a running application no listener is added and both ids stay 0. The frame hook is
  // needed only when pictures were deferred.
  if (engine::Application* application = engine::Application::Instance()) {
    backListener = application->AddBackListener([&world] { PressBack(world); });
    if (loadBehindSplash) placeListener = application->AddFrameHook([this](float) { kit.PlaceLoaded(); });
  }
}

// The listeners hold this object and the world, so they must go before either does. The
// application is looked up again because it may have ended first, and an id of 0 means nothing was
// added.
Interface::~Interface() {
  if (engine::Application* application = engine::Application::Instance(); application && backListener)
    application->RemoveListener(backListener);
  if (engine::Application* application = engine::Application::Instance(); application && placeListener)
    application->RemoveListener(placeListener);
}

}  // namespace app
