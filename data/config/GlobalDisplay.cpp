// The helpers of Global that work on what the screen shows: picture widgets,
// canvas positions, the accessories drawn on cat skeletons and the screenshot.
#include "data/config/Global.h"

#include "data/config/GameData.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/canvas_point.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/ScreenCapture.h"

namespace zorv {
namespace {

using Common::GameData;

// A negative id means an empty slot. Both hooks are tested before they are called, since calling
// an empty std::function throws; until they are installed, nothing counts as worn.
bool wears(int ornamentId) {
    const auto& hooks = Global::playerHooks;
    return ornamentId >= 0 && hooks.isHasOrnamentData && hooks.isOpenOrnamentLevel &&
           hooks.isHasOrnamentData(ornamentId) && hooks.isOpenOrnamentLevel(ornamentId);
}

// Calls f(attachment, slot) for every region attachment of the default skin
// whose path occurs in the attachment names of accessory row `slot`.
template <class F>
void forAccessoryAttachments(engine::Skeleton& skeleton, F&& f) {
    for (engine::Attachment* a : skeleton.skinAttachments("default")) {
        if (!a->isRegion()) continue;
        // Slots double as row ids. An attachment named by several rows gets f once for each, in
        // slot order, so the last matching slot decides its final state.
        for (int slot = 0; slot < Global::CAT_SHIPING_NUM; ++slot) {
            const Common::ornamentData* row = GameData::m_ornamentData.find(slot);
            if (!row || row->m_catTex.empty()) continue;
            // This is a substring test: the path may stand anywhere in the row's text, also inside
            // a longer name.
            if (row->m_catTex.find(a->path()) != std::string::npos) f(*a, slot);
        }
    }
}

} // namespace

engine::Image* Global::scaleImage(engine::Image* image) {
    if (!image || !image->sprite()) return image;
    engine::RectTransform& rt = image->rectTransform();
    const engine::Vec2 old = rt.sizeDelta();
    const float wn = static_cast<float>(image->sprite()->width);
    const float hn = static_cast<float>(image->sprite()->height);
    if (wn <= 0 || hn <= 0) return image; // nothing to take proportions from
    // From an old size of 100 x 100, a 50 x 200 sprite gives 25 x 100 and a 200 x 50 sprite gives
    // 100 x 25. A square sprite keeps the width.
    if (hn > wn)
        rt.setSizeDelta({old.y / hn * wn, old.y});
    else
        rt.setSizeDelta({old.x, old.x / wn * hn});
    return image;
}

engine::Vec2 Global::WorldToUGUIPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                         engine::Vec3 world) {
    return engine::worldToRectCentre(canvas, &camera, world);
}

void Global::flushCatShiping(engine::Skeleton& skeleton, int catId) {
    const CatData* cat = GameData::m_catDatas.find(catId);
    forAccessoryAttachments(skeleton, [&](engine::Attachment& a, int slot) {
        // Alpha is written in both directions, so an accessory taken off disappears on the next
        // call. An unknown cat has all its accessories hidden.
        a.alpha = cat && wears(cat->getShiping(slot)) ? 1.0f : 0.0f;
    });
}

void Global::hideCatShiping(engine::Skeleton& skeleton, int /*catId*/) {
    // Touches the same attachments as flushCatShiping, whichever cat it is; those that no
    // accessory row names keep their alpha.
    forAccessoryAttachments(skeleton, [](engine::Attachment& a, int) { a.alpha = 0; });
}

engine::Task Global::screenShotWithArea(float startX, float startY, int width, int height) {
    // Everything below runs after this suspension, so the caller can't expect the picture to exist
    // when the task has just started.
    co_await engine::endOfFrame();
    const int x = static_cast<int>(startX), y = static_cast<int>(startY);
    std::vector<std::uint8_t> png;
    // The installed renderer hook can crop. The capture service returns the whole screen, so it is
    // used only when the rectangle matches the screen exactly; any other rectangle leaves png
    // empty.
    if (captureScreenPng) {
        png = captureScreenPng(x, y, width, height);
    } else if (x == 0 && y == 0 && width == engine::Application::screenWidth() &&
               height == engine::Application::screenHeight()) {
        png = ScreenCapture::capturePng().value_or(std::vector<std::uint8_t>{});
    }
    if (png.empty()) {
        engine::Log::error("screenshot: the screen could not be captured");
        co_return;
    }
    // mWritePath already ends in "/" and must be set before the task gets here. A failed write is
    // only logged, and the caller gets no result.
    const std::string file = mWritePath + "Screenshot.png";
    std::string error;
    if (!engine::Files::writeAtomic(file, png.data(), png.size(), &error))
        engine::Log::error("screenshot: cannot write " + file + ": " + error);
}

} // namespace zorv
