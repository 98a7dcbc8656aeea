#include "board/ImageSizeAnim.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "screens/BoardParts.h"
#include "screens/Style.h"

namespace BoardParts {

eng::View& buildPhotoWindow(eng::View& parent, ImageSizeAnim& zoom) {
    auto& window = parent.addChild("BIGImageWindow", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    window.setActive(false);
    // A tap anywhere on the enlarged view sends the picture home.
    window.add<eng::Button>().addHandler([&zoom] { zoom.ImageEndAnim(); });
    window.addChild("Dimmer", {0, 0, eng::kDesignWidth, eng::kDesignHeight}).add<eng::Image>(Style::dim);

    const float plate = 920, pic = 872;
    const float px = (eng::kDesignWidth - plate) / 2, py = 430;
    // The opening clip plays on the plate alone (the first animator below the window): the
    // dimmer is there at once, and the picture in flight keeps its own scale.
    auto& holder = window.addChild("Plate", {px, py, plate, plate});
    holder.add<eng::Animator>();
    holder.addChild("PlateShadow", {0, 16, plate, plate})
        .add<eng::Image>(Style::shadow, Style::radiusLarge)
        .raycastTarget = false;
    holder.addChild("podImage", {0, 0, plate, plate}).add<eng::Image>(Style::white, Style::radiusLarge);
    auto& picture = window.addChild("Picture", {px + (plate - pic) / 2, py + (plate - pic) / 2, pic, pic})
                        .add<eng::Image>(Style::white, Style::radiusLarge - 12);
    picture.preserveAspect = false;

    auto& mark = window.addChild("CloseMark", {eng::kDesignWidth - 170, py - 150, 120, 120});
    mark.add<eng::Image>(eng::Color{1, 1, 1, 0.25f}, 60).raycastTarget = false;
    addCross(mark, {0, 0, 120, 120}, Style::white);
    return window;
}

}  // namespace BoardParts
