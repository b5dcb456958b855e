// The title: logo, portrait and four signpost buttons over the yellow background, while pills
// are tossed up from the lower corners by the physics engine. The other-games overlay opens by
// itself 500 ms after the title has appeared, unless the title hides or an overlay opens first.

#include <vector>

#include "screens/game_facts.hpp"
#include "screens/links.hpp"
#include "screens/scenes.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

/// The pills' density: light enough that the impulses carry them well across the screen.
constexpr double kPillDensity = 0.01;
/// The drawn spin, from 500 to 1000, is given in units that make so light a pill tumble about
/// once a second or two; taken as it stands it would spin faster than the eye can follow.
constexpr double kSpinScale = 0.06;

class SplashScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void create(const platform::SceneEvent&) override {
    platform::Physics& physics = game_.platform.physics;
    physics.setScale(10);
    physics.setGravity({0, 9.8});
    physics.start();
    buildView();
    throwPill();
    const int interval = game_.platform.random.between(1500, 3000);
    pillTimer_ = scope_.after(
        interval, [this] { throwPill(); }, 0);
  }

  void show(const platform::SceneEvent& event) override {
    if (event.phase != platform::ScenePhase::Did) {
      return;
    }
    otherGamesTimer_ = scope_.after(500, [this] { showOtherGames(); });
    composer().removeHidden();
  }

  void hide(const platform::SceneEvent& event) override {
    if (event.phase != platform::ScenePhase::Will) {
      return;
    }
    scope_.cancel(pillTimer_);
    scope_.cancel(otherGamesTimer_);
  }

  void destroy(const platform::SceneEvent&) override {
    for (Pill& pill : pills_) {
      dropPill(pill);
    }
    pills_.clear();
  }

 private:
  struct Pill {
    platform::Ref<platform::Image> image;
    platform::ListenerId frames;
  };

  void buildView();
  void signpost(const ButtonLayout& layout, const char* text, double size, double dx, double dy,
                std::function<void()> onRelease);
  void throwPill();
  void watchPill(const platform::Ref<platform::Image>& image);
  void dropPill(Pill& pill);

  void goToLevelSelect() {
    composer().gotoScene(scene::kLevelSelect, {platform::Effect::Fade, 300});
  }
  void showOptions() {
    scope_.cancel(otherGamesTimer_);
    composer().showOverlay(scene::kOption, {platform::Effect::SlideDown, 400});
  }
  void showOtherGames() {
    scope_.cancel(otherGamesTimer_);
    composer().showOverlay(scene::kOtherGames, {platform::Effect::FromLeft, 400});
  }
  void rateUs() {
    const platform::System::Info& info = game_.platform.system.info();
    openLink(game_.platform.system,
             gamePageLink(game_.platform.settings, info.platformName, info.version));
  }

  platform::TimerId pillTimer_;
  platform::TimerId otherGamesTimer_;
  std::vector<Pill> pills_;
};

void SplashScene::buildView() {
  const ScreenMetrics& m = metrics();
  platform::Group& v = view();
  picture(game_, v, pictures::kYellowBackground, m.centerX, m.centerY);
  picture(game_, v, pictures::kLogo, m.centerX, m.centerY - 100);
  picture(game_, v, pictures::kPortrait, m.centerX - 400, m.screenHeight - 320);
  const auto post = [&](const char* id, const pictures::Picture& look, double x) {
    return ButtonLayout{id, look, x, m.screenHeight - look.height / 2};
  };
  signpost(post("settings", pictures::kOptionsPost, m.centerX - 200), "OPTIONS", 30, 14, 100,
           [this] { showOptions(); });
  signpost(post("play", pictures::kPlayPost, m.centerX), "PLAY", 30, 6, 92,
           [this] { goToLevelSelect(); });
  signpost(post("more", pictures::kMoreGamesPost, m.centerX + 200), "MORE GAMES", 22, 2, 106,
           [this] { showOtherGames(); });
  signpost(post("rate", pictures::kRatePost, m.centerX + 380), "RATE US", 30, -6, 138,
           [this] { rateUs(); });
}

/// A button standing on the bottom edge, its label placed from its centre x and its top edge.
void SplashScene::signpost(const ButtonLayout& layout, const char* text, double size, double dx,
                           double dy, std::function<void()> onRelease) {
  button(game_, view(), layout, std::move(onRelease));
  const double top = layout.y - layout.look.height / 2;
  label(game_, view(), text, size, layout.x + dx, top + dy);
}

void SplashScene::throwPill() {
  platform::Context& p = game_.platform;
  const ScreenMetrics& m = metrics();
  const int side = p.random.between(0, 1);
  const int sideways = p.random.between(15, 30);
  const int upward = p.random.between(50, 60);
  // Made at its corner, so that the push acts at the centre of its body and turns it not.
  const double x = side == 0 ? m.screenWidth : m.screenLeft;
  platform::Ref<platform::Image> image =
      picture(game_, view(), pictures::kTossedPill, x, m.screenHeight);
  platform::Image* pill = image.get();
  if (pill == nullptr) {
    return;
  }
  platform::ElementDef square;
  square.kind = platform::ElementDef::Kind::Polygon;
  square.outline = {{-45, -45}, {45, -45}, {45, 45}, {-45, 45}};
  square.density = kPillDensity;
  square.filter = platform::CollisionFilter{1, 0xFFFF, -1};  // pills pass through one another
  platform::Body* body = p.physics.addBody(*pill, platform::BodyType::Dynamic, {square});
  if (body == nullptr) {
    return;
  }
  body->setGravityScale(p.random.between(5, 7));
  body->applyAngularImpulse(p.random.between(500, 1000) * kSpinScale);
  watchPill(image);
  const double push = side == 0 ? -sideways : sideways;
  body->applyLinearImpulse({push, static_cast<double>(-upward)}, {x, m.screenHeight});
}

/// Each pill removes itself once it has left the screen falling; an edge counts as inside.
void SplashScene::watchPill(const platform::Ref<platform::Image>& image) {
  const ScreenMetrics m = metrics();
  pills_.push_back({image, {}});
  platform::ListenerId id = scope_.onFrame([this, image, m](const platform::FrameEvent&) {
    platform::Image* pill = image.get();
    if (pill == nullptr || pill->body() == nullptr) {
      return;
    }
    const bool outside = pill->x() < m.screenLeft || pill->x() > m.screenWidth ||
                         pill->y() < m.screenTop || pill->y() > m.screenHeight;
    if (!outside || pill->body()->linearVelocity().y <= 0) {
      return;
    }
    for (auto it = pills_.begin(); it != pills_.end(); ++it) {
      if (!it->image.sameAs(image)) {
        continue;
      }
      Pill gone = *it;
      pills_.erase(it);
      dropPill(gone);
      return;
    }
  });
  pills_.back().frames = id;
}

void SplashScene::dropPill(Pill& pill) {
  scope_.cancel(pill.frames);
  if (platform::Image* image = pill.image.get()) {
    image->removeSelf();
  }
}

}  // namespace

std::unique_ptr<platform::Scene> makeSplashScene(Game& game) {
  return std::make_unique<SplashScene>(game);
}

}  // namespace screens
