#include "lib/reader/read_kind_records.hpp"

namespace lib {

void readKindRecords(const Fields& f, ObjectDescription& d) {
  if (auto p = f.object("pointProps")) {
    d.pointProps = PointDescription{p->numbers("xPoints").value_or(std::vector<double>{}),
                                    p->numbers("yPoints").value_or(std::vector<double>{}),
                                    p->text("outputType")};
  }
  if (auto t = f.object("textProps")) {
    d.textProps = TextDescription{t->text("text").value_or(""), t->text("font").value_or(""),
                                  t->number("size").value_or(0), t->flag("embossed").value_or(false)};
  }
  if (f.has("followPathProps")) d.followPathProps = std::make_shared<PathFollowDescription>();
}

}  // namespace lib
