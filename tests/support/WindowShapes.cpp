/*
 * Checks by pixels and by geometry that a screen survives other window shapes and that its labels
 * can be read. The picture check grabs one frame at the design size, then resizes the window for
 * each shape and policy and compares sample points through the director's current conversion, so a
 * frame must be measured before the window changes again. Letter-boxed frames have their bars
 * checked too. The label check needs no pixels: it walks the node tree and compares boxes in
 * design points.
 */
#include "tests/support/WindowShapes.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {
namespace {

using engine::ResolutionPolicy;

/// A sample differs when one channel is off by more than this: more than filtering at another scale gives.
constexpr int kChannelTolerance = 72;
/// The share of samples that may differ: the edges of text and thin lines land between pixels at other scales.
constexpr double kDifferingShare = 0.04;

/// Where a design point (from the lower left) lands in the window, in pixels from the top left.
void toWindow(const engine::Vec2& point, int windowHeight, int& x, int& y)
{
    const engine::Rect at = engine::Director::instance().convertToPixels({point, engine::Size()});
    x = static_cast<int>(at.getMinX());
    // Turns the row round, as GL counts from the bottom and a Frame from the top: in a window 1024
    // high, a pixel y of 10 becomes row 1013.
    y = windowHeight - 1 - static_cast<int>(at.getMinY());
}

bool differs(engine::Color4B a, engine::Color4B b)
{
    // Alpha is left out, and a difference of exactly 72 still counts as the same colour.
    return std::abs(a.r - b.r) > kChannelTolerance || std::abs(a.g - b.g) > kChannelTolerance ||
           std::abs(a.b - b.b) > kChannelTolerance;
}

/// The share of sample points, every two design points, whose colour differs from the design-size frame.
double differingShare(const Driver::Frame& design, const Driver::Frame& window)
{
    int samples = 0, differing = 0;
    for (float py = 1; py < Driver::kDesignHeight; py += 2) {
        for (float px = 1; px < Driver::kDesignWidth; px += 2) {
            int x = 0, y = 0;
            toWindow({px, py}, window.height, x, y);
            if (x < 0 || y < 0 || x >= window.width || y >= window.height)
                continue;
            // The design frame is indexed by the fixed scale and not through the director, which
            // by now describes the resized window.
            const int dx = static_cast<int>(px * Driver::kPixelsPerPoint);
            const int dy = design.height - 1 - static_cast<int>(py * Driver::kPixelsPerPoint);
            ++samples;
            differing += differs(design.at(dx, dy), window.at(x, y));
        }
    }
    return samples ? double(differing) / samples : 1.0;
}

/// Checks the bars around the drawn area: even on both sides (within a pixel) and one plain colour.
void expectPlainEvenBars(const Driver::Frame& window, const std::string& where)
{
    // On the 768 by 1024 tablet the scale is 1024 / 568, about 1.80, so the design is some 577
    // pixels wide and leaves about 96 on either side. Each edge is rounded by itself, hence the
    // one pixel of tolerance between opposite bars.
    const engine::Rect drawn = engine::Director::instance().convertToPixels(
        {{0, 0}, {float(Driver::kDesignWidth), float(Driver::kDesignHeight)}});
    const int left = static_cast<int>(std::lround(drawn.getMinX()));
    const int right = window.width - static_cast<int>(std::lround(drawn.getMaxX()));
    const int bottom = static_cast<int>(std::lround(drawn.getMinY()));
    const int top = window.height - static_cast<int>(std::lround(drawn.getMaxY()));
    EXPECT_LE(std::abs(left - right), 1) << where << ": bars of " << left << " and " << right << " pixels";
    EXPECT_LE(std::abs(top - bottom), 1) << where << ": bars of " << top << " and " << bottom << " pixels";
    // Without bars the loop below would find no stray pixel and prove nothing.
    EXPECT_TRUE(left > 1 || top > 1) << where << ": no bars where the proportions differ";
    // The corner lies in a bar whether the bars are at the sides or at top and bottom, so it
    // serves as the reference. The other bar pixels must equal it exactly.
    const engine::Color4B bar = window.at(0, 0);
    int stray = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const bool inBar = x < left || x >= window.width - right || y < top || y >= window.height - bottom;
            if (inBar) {
                const engine::Color4B c = window.at(x, y);
                stray += c.r != bar.r || c.g != bar.g || c.b != bar.b;
            }
        }
    }
    EXPECT_EQ(stray, 0) << where << ": pixels drawn into the bars";
    EXPECT_LE(int(bar.r) + bar.g + bar.b, 3 * 48) << where << ": the bars should be dark, as around a book";
}

const char* policyName(ResolutionPolicy policy)
{
    return policy == ResolutionPolicy::ExactFit ? "stretched" : "letterboxed";
}

bool isLabel(const engine::Node* node, std::string& text)
{
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) {
        text = ttf->getString();
        return true;
    }
    if (auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(node)) {
        text = bitmap->getString();
        return true;
    }
    return false;
}

bool insideClip(const engine::Node* node, const std::function<bool(const engine::Node*)>& clips)
{
    // Starts at the parent: a node that clips its children is not itself clipped by that. The
    // climb goes on past the root of the check, up to the top of the tree.
    for (const engine::Node* up = node->getParent(); up; up = up->getParent())
        if (clips(up))
            return true;
    return false;
}

} // namespace

void expectSameLookInEveryWindow(Driver& d, const std::string& shotPrefix)
{
    // The driver's window must have the design size on entry, because the first frame is the
    // reference and its size is what the window returns to.
    auto& director = engine::Director::instance();
    const ResolutionPolicy original = director.getResolutionPolicy();
    const int designWidth = d.windowWidth(), designHeight = d.windowHeight();
    d.redraw();
    const Driver::Frame design = d.grabFrame();
    ASSERT_FALSE(design.rgba.empty()) << "no drawing";
    for (const WindowShape& shape : otherWindowShapes()) {
        for (ResolutionPolicy policy : {ResolutionPolicy::ExactFit, ResolutionPolicy::ShowAll}) {
            const std::string where = shotPrefix + " " + shape.name + " " + policyName(policy);
            // Set before the resize, so that the policy is already in force when the window takes
            // its new shape.
            director.setResolutionPolicy(policy);
            ASSERT_TRUE(d.resizeWindow(shape.width, shape.height)) << where;
            d.screenshot(shotPrefix + "_" + shape.name + "_" + policyName(policy) + ".png");
            const Driver::Frame window = d.grabFrame();
            EXPECT_LE(differingShare(design, window), kDifferingShare) << where << ": not the design-size picture";
            if (policy == ResolutionPolicy::ShowAll)
                expectPlainEvenBars(window, where);
        }
    }
    director.setResolutionPolicy(original);
    d.resizeWindow(designWidth, designHeight);
}

void expectLabelsReadable(const Driver& d, const engine::Node* root, const std::string& where, const LabelRules& rules)
{
    constexpr float kSlack = 0.5f;
    const engine::Rect screen(0, 0, Driver::kDesignWidth, Driver::kDesignHeight);
    for (const engine::Node* node : d.nodes(root)) {
        std::string text;
        if (!isLabel(node, text) || text.empty() || !Driver::isShown(node) || node->getOpacity() == 0)
            continue;
        EXPECT_EQ(text.find("ERROR"), std::string::npos) << where << ": a missing text";
        EXPECT_FALSE(rules.isKey && rules.isKey(text)) << where << ": the key " << text << " shown as it stands";
        const engine::Size size = node->getContentSize();
        // Labels in a clipping list are excused from the edge check alone; the two text checks
        // above have already been made. An empty `clips` excuses none.
        if (rules.clips && insideClip(node, rules.clips))
            continue;
        // Taking the minimum and the absolute difference of two opposite corners gives a box of
        // positive size even for a mirrored node.
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        const engine::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        // One parked wholly off the screen (a bar waiting to slide in) is not seen; one across an edge is cut.
        const engine::Rect seen = box.intersection(screen);
        if (seen.size.width <= 0 || seen.size.height <= 0)
            continue;
        // Half a point of slack absorbs rounding: a left edge at -0.4 passes, one at -0.6 is
        // reported.
        EXPECT_TRUE(box.getMinX() >= -kSlack && box.getMaxX() <= screen.getMaxX() + kSlack &&
                    box.getMinY() >= -kSlack && box.getMaxY() <= screen.getMaxY() + kSlack)
            << where << ": cut off by the edge of the screen: \"" << text << "\" from (" << box.getMinX() << ", "
            << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
    }
}

} // namespace testsupport
