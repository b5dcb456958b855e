#pragma once
// What the operating system offers the game: its name and version, links, native alerts and
// the request to exit. Links are opened without a shell (or only recorded, headless). An alert
// stops game time while it is open.

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AlertEvent {
  enum class Action { Clicked, Cancelled };
  Action action = Action::Clicked;
  int index = 0;  ///< 1-based button pressed, when clicked
};

struct AlertId {
  int value = 0;
  [[nodiscard]] explicit operator bool() const { return value != 0; }
};

struct OpenAlert {
  AlertId id;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(const AlertEvent&)> onComplete;
};

class System {
 public:
  struct Info {
    std::string platformName;  ///< "Android", "iPhone OS", or the host's own
    std::string version;
    double buildNumber = 0;
  };
  explicit System(Info info, bool recordLinksOnly)
      : info_(std::move(info)), record_(recordLinksOnly) {}

  [[nodiscard]] const Info& info() const { return info_; }
  /// Opens the link in the user's browser or store app (recorded either way). An empty link opens
  /// nothing. Returns whether it was handed on.
  bool openUrl(const std::string& url);
  [[nodiscard]] const std::vector<std::string>& links() const { return links_; }

  AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                    std::function<void(const AlertEvent&)> onComplete);
  /// Closes the alert, calling its handler with Cancelled.
  void cancelAlert(AlertId id);
  /// Presses a button of the open alert (the host's dialog, or a script).
  void pressAlertButton(int index);
  [[nodiscard]] const OpenAlert* alert() const {
    return alerts_.empty() ? nullptr : &alerts_.back();
  }

  void requestExit() { exitRequested_ = true; }
  [[nodiscard]] bool exitRequested() const { return exitRequested_; }
  void setMultitouch(bool on) { multitouch_ = on; }
  [[nodiscard]] bool multitouch() const { return multitouch_; }

 private:
  Info info_;
  bool record_;
  std::vector<std::string> links_;
  std::vector<OpenAlert> alerts_;
  int nextAlert_ = 1;
  bool exitRequested_ = false;
  bool multitouch_ = false;
};

}  // namespace platform
