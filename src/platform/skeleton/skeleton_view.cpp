/*
 * Keeps a group of display objects in step with a skeleton. Images are made on the first
 * `updateWorldTransform` that finds the group present, then each update shows at most one image in
 * a slot and places it from the skeleton's `placement`. Changing the hook discards the images, and
 * the next update makes them anew.
 */
#include "platform/skeleton/skeleton_view.hpp"

namespace platform::skeleton {

SkeletonView::SkeletonView(Group& parent, std::shared_ptr<const SkeletonData> data)
    : group_(parent.display().newGroup(parent)), skeleton_(std::move(data)) {}

void SkeletonView::setImageHook(ImageHook hook) {
  hook_ = std::move(hook);
  for (SlotImages& slot : slots_) {
    for (Ref<DisplayObject>& image : slot.byAttachment) {
      // A reference may be empty, either because the hook made nothing or because the object is
      // gone.
      if (DisplayObject* object = image.get()) {
        object->removeSelf();
      }
    }
  }
  slots_.clear();
  made_ = false;
}

void SkeletonView::makeImages() {
  Group* group = group_.get();
  if (group == nullptr) {
    return;
  }
  made_ = true;
  for (const SlotData& slot : skeleton_.data().slots()) {
    SlotImages& images = slots_.emplace_back();
    for (const RegionAttachment& attachment : slot.attachments) {
      Ref<DisplayObject> image =
          hook_ ? hook_(attachment)
                : Ref<DisplayObject>(group->display().newImage(*group, attachment.name + ".png"));
      // Whatever group the hook made it in, it is drawn in this one, in slot order.
      if (image) {
        group->insert(image);
        // A placement gives the attachment's centre, so the object must be anchored at its middle.
        image->setAnchor(0.5, 0.5);
      }
      // Empty references are stored too, so that a position in this list stays equal to the
      // attachment's index.
      images.byAttachment.push_back(image);
    }
  }
}

// Needs a placement with an attachment. The scale stretches the object to the region's size: a
// region 60 wide at scaleX 2 on an object 30 wide gives 4. An object without width or height keeps
// scale 1 on that axis, avoiding a division by zero.
void SkeletonView::place(DisplayObject& object, const Placement& placement) const {
  const RegionAttachment& region = *placement.attachment;
  const double w = object.width(), h = object.height();
  object.setPosition(placement.x, placement.y);
  object.setRotation(placement.rotation);
  object.setScale(w > 0 ? region.width * placement.scaleX / w : 1,
                  h > 0 ? region.height * placement.scaleY / h : 1);
}

void SkeletonView::updateWorldTransform() {
  skeleton_.updateWorldTransform();
  // The skeleton has been recomputed by now, so its world transforms stay current even without a
  // group.
  if (!group_) {
    return;
  }
  if (!made_) {
    makeImages();
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const int slot = static_cast<int>(i);
    const std::optional<int> shown = skeleton_.slotAttachment(slot);
    const Placement placement = skeleton_.placement(slot);
    auto& images = slots_[i].byAttachment;
    for (std::size_t j = 0; j < images.size(); ++j) {
      DisplayObject* object = images[j].get();
      if (object == nullptr) {
        continue;
      }
      // With nothing shown every image is hidden, and `place` is not called with the null
      // attachment such a placement holds.
      const bool visible = shown && *shown == static_cast<int>(j);
      object->setVisible(visible);
      if (visible) {
        place(*object, placement);
      }
    }
  }
}

}  // namespace platform::skeleton
