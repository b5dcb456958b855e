#pragma once
// The file that a route goes to. It is made ready before the search, a file of its own beside
// the path, so that a path that cannot be written (a folder that does not exist, one without the
// right to write in it) fails at once rather than after minutes of search. The route is written
// into that file and moved over the path once whole; a search that ends without a route leaves
// the path as it was.

#include <filesystem>
#include <string>

namespace routefinder {

class RouteFile {
 public:
  /// Throws a std::runtime_error naming the path and the reason when it cannot be written.
  explicit RouteFile(std::filesystem::path path);
  ~RouteFile();
  RouteFile(const RouteFile&) = delete;
  RouteFile& operator=(const RouteFile&) = delete;

  /// Puts the route at the path; throws as the constructor does.
  void write(const std::string& text);

 private:
  std::filesystem::path path_;
  std::filesystem::path scratch_;  ///< beside the path; empty once moved over it
};

}  // namespace routefinder
