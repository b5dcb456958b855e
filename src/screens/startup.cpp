/*
 * Carries the game from launch to the title, filling the shared Game that the scenes later read.
 * startUp must come before showLoadingCard, which uses the screen metrics and font it sets. Within
 * startUp, later steps lean on earlier ones: the stored sound setting decides the volume, the
 * first font name goes to the level manager, and the advertising ids are kept for the resume
 * handler. The listeners and the card's timer hold a plain pointer to the Game, so it must outlive
 * them.
 */
#include "screens/startup.hpp"

#include <memory>

#include "screens/game_facts.hpp"
#include "screens/play/hero.hpp"

namespace screens {
namespace {

// Expects audioOn to be settled already. The volume is set before the music starts, so a game
// saved as off opens silent; the music is still started at volume 0, and the options toggle only
// has to raise the volume.
void startMusicAndSounds(Game& game) {
  platform::Audio& audio = game.platform.audio;
  audio.setMasterVolume(game.audioOn == "on" ? 1 : 0);
  game.sndBG = audio.loadStream("audio/music.wav");
  audio.reserveChannels(channel::kReserved);
  audio.play(game.sndBG, {channel::kMusic, -1});
  for (const char* name : kSoundNames) {
    // The table is keyed by the bare name: "click" loads audio/click.wav, and a button asks for
    // "click".
    game.soundTable.add(name, audio.loadSound(std::string("audio/") + name + ".wav"));
  }
}

// Takes the origin as an equal margin on both sides, negative where the screen reaches past the
// content. With a content width of 960 and an origin of -40, the width is 960 + 80 = 1040 and the
// right edge -40 + 1040 = 1000. Left, width and right must be set in that order.
void computeMetrics(Game& game) {
  const platform::ContentMetrics& content = game.platform.display.metrics();
  ScreenMetrics& m = game.metrics;
  m.centerX = content.centerX();
  m.centerY = content.centerY();
  m.screenLeft = content.screenOriginX;
  m.screenWidth = content.contentWidth - 2 * m.screenLeft;
  m.screenRight = m.screenLeft + m.screenWidth;
  m.screenTop = content.screenOriginY;
  m.screenHeight = content.contentHeight - 2 * m.screenTop;
  m.screenBottom = m.screenTop + m.screenHeight;
}

bool onAndroid(const Game& game) { return game.platform.system.info().platformName == "Android"; }

/// By platform: the Android value on Android, the other one everywhere else.
std::string byPlatform(const Game& game, const std::string& path) {
  return game.platform.settings.text(path + (onAndroid(game) ? ".android" : ".other"));
}

void startAds(Game& game) {
  platform::Context& p = game.platform;
  p.ads.startOnlyStart({{"Android", p.settings.text("ads.startOnly.android")},
                        {"iPhone OS", p.settings.text("ads.startOnly.ios")}});
  // The platform stands in the middle of these paths, as in ads.caching.android.appId, so
  // byPlatform, which adds it at the end, cannot build them.
  const std::string caching = onAndroid(game) ? "ads.caching.android" : "ads.caching.other";
  game.cachingAd = {p.settings.text(caching + ".appId"),
                    p.settings.text(caching + ".appSignature")};
  p.ads.cachingStart(game.cachingAd.appId, game.cachingAd.appSignature);
  Game* shared = &game;
  p.input.addSystemListener(
      [shared](const platform::SystemEvent& event) { return onSystemEvent(*shared, event); });
  p.ads.cachingCache("interstitial");
  game.bannerAppID = byPlatform(game, "ads.fullScreen.bannerId");
  game.interstitialAppID = byPlatform(game, "ads.fullScreen.interstitialId");
  p.ads.fullScreenStart(p.settings.text("ads.fullScreen.network"), game.bannerAppID);
  p.ads.fullScreenLoad("interstitial");
}

}  // namespace

void startUp(Game& game) {
  platform::Context& p = game.platform;
  // A damaged skeleton stops the game here, before anything is saved, rather than at the tap on
  // a level that would need it.
  game.heroSkeleton = play::readHeroSkeleton(p.display);
  // Set before the read, which leaves audioOn alone when nothing is stored.
  game.audioOn = "on";
  p.system.setMultitouch(true);
  readSoundSetting(p.store, game.audioOn);
  startMusicAndSounds(game);
  game.fontGame = "Bebas";
  levelselect::LevelSelectSettings progress = levelselect::makeLevelSelectSettings(game.fontGame);
  // A tile and "next" lead to the scene registered under the game's own name for it, whatever
  // the level-select component's default.
  progress.playScene = scene::kGame;
  game.lm = std::make_unique<levelselect::LevelManager>(p, std::move(progress));
  // The tiles' numbers keep the name the level manager copied.
  if (onAndroid(game)) {
    game.fontGame = "BEBAS";
  }
  computeMetrics(game);
  p.display.hideStatusBar();
  startAds(game);
  Game* shared = &game;
  p.input.addKeyListener(
      [shared](const platform::KeyEvent& event) { return onKeyEvent(*shared, event); });
}

void showLoadingCard(Game& game) {
  platform::Context& p = game.platform;
  const ScreenMetrics& m = game.metrics;
  platform::Group& stage = p.display.stage();
  platform::Ref<platform::Rect> card =
      p.display.newRect(stage, 0, 0, m.screenWidth, m.screenHeight);
  if (auto* rect = card.get()) {
    rect->setAnchor(0, 0);
    rect->setPosition(0, 0);
    rect->setFill(platform::Color{0, 0, 0, 1});
  }
  platform::Ref<platform::Text> text =
      p.display.newText(stage, "LOADING...", m.centerX, m.centerY, game.fontGame, 54);
  if (auto* t = text.get()) {
    t->setFill(platform::Color{1, 1, 1, 1});
  }
  Game* shared = &game;
  // The handles are copied in because this function has returned before the timer fires; each is
  // checked again in case its object has gone.
  p.timers.after(3500, [shared, card, text] {
    if (auto* rect = card.get()) {
      rect->removeSelf();
    }
    if (auto* t = text.get()) {
      t->removeSelf();
    }
    shared->platform.composer.gotoScene(scene::kSplash, {platform::Effect::Fade, 400});
  });
}

bool onKeyEvent(Game& game, const platform::KeyEvent& event) {
  if (event.keyName != "back" || event.phase != platform::KeyEvent::Phase::Up) {
    return false;
  }
  openExitAlert(game);
  return true;
}

bool onSystemEvent(Game& game, const platform::SystemEvent& event) {
  if (event.type == "applicationResume") {
    game.platform.ads.cachingStart(game.cachingAd.appId, game.cachingAd.appSignature);
  }
  return true;
}

void openExitAlert(Game& game) {
  platform::System& system = game.platform.system;
  // The listener is built before showAlert returns the id, so both share a holder that is filled
  // afterwards.
  auto id = std::make_shared<platform::AlertId>();
  *id = system.showAlert("Exit", "Are you sure?", {"No", "Yes"},
                         [&system, id](const platform::AlertEvent& event) {
                           if (event.action != platform::AlertEvent::Action::Clicked) {
                             return;
                           }
                           // Buttons count from 1 in the order of their labels: 1 is "No", 2 is
                           // "Yes".
                           if (event.index == 1) {
                             system.cancelAlert(*id);
                           }
                           if (event.index == 2) {
                             system.requestExit();
                           }
                         });
}

}  // namespace screens
