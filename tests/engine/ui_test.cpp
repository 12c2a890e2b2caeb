/*
 * Drives menus, a sprite button, a table view and an edit box with simulated touches and typed
 * text, and checks what they fire, show or swallow. The tests share one fixture: item callbacks
 * count into fired, and a touch that no widget claimed reaches the Floor layer and counts in
 * heard. Touch points are measured from the top left of a 320 by 568 point screen, node positions
 * from the bottom left, so touch y 490 meets node y 78. The middle, y 284, is the same in both.
 */
#include "engine/input/TextInput.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "tests/support/Driver.h"

#include <functional>
#include <gtest/gtest.h>

using engine::Menu;
using engine::MenuItem;
using engine::Vec2;
using testsupport::Driver;

namespace {

/// A layer on plain touches that counts the touches nobody swallowed.
class Floor : public engine::Layer
{
public:
    int heard = 0;
    // Counts calls, not touches: one call can bring several touches in its vector.
    void onTouchesBegan(const std::vector<engine::Touch*>&) override { ++heard; }
};

/// A flat picture of one colour, `w` by `h` points.
engine::Sprite* picture(float w, float h, std::uint8_t grey = 200)
{
    // Two pixels a point, so a 64 by 30 picture gets a 128 by 60 texture.
    int pw = int(w * 2), ph = int(h * 2);
    // The byte goes into all four channels of a pixel, alpha included, so the picture is slightly
    // see-through as well as grey.
    std::vector<std::uint8_t> pixels(std::size_t(pw) * ph * 4, grey);
    auto texture = engine::make_ref<engine::Texture2D>();
    texture->initWithPixels(pixels.data(), pw, ph);
    return engine::Sprite::createWithTexture(texture.get());
}

struct UiTest : ::testing::Test
{
    // Members are built in the order they are declared, so the driver exists before the scene and
    // the floor are created.
    Driver d;
    engine::Scene* scene = engine::Scene::create();
    Floor* floor = engine::create<Floor>();
    int fired = 0;

    void SetUp() override
    {
        // With its touches off the floor would hear nothing, and every touch would look swallowed.
        floor->setTouchEnabled(true);
        scene->addChild(floor);
        d.run(scene);
    }
    /// A 100 by 40 item centred at (160, 284) in a menu on the scene.
    MenuItem* addItem(engine::Node* parent, bool withCallback = true)
    {
        // An empty Callback makes an item that has nothing to fire but can still claim a touch.
        MenuItem* item = MenuItem::create(withCallback ? MenuItem::Callback([this](engine::Ref*) { ++fired; })
                                                       : MenuItem::Callback());
        item->setContentSize({100, 40});
        item->setPosition(160, 284);
        parent->addChild(Menu::createWithItem(item));
        return item;
    }
};

} // namespace

// Each case taps the same spot over a fresh menu and looks at two results apart: whether the item
// fired, and whether the floor was kept from hearing the touch. An item without a callback
// swallows without firing, and a menu listens on its own, so turning off the touches of its holder
// changes nothing.
TEST_F(UiTest, AMenuClaimsOnlyAShownEnabledItem)
{
    struct Case
    {
        const char* what;
        // Runs once the item is in the scene and before the tap.
        std::function<void(MenuItem*, engine::Layer*)> change;
        bool withCallback;
        int fires;
        bool swallowed;
    } cases[] = {
        {"plain", [](MenuItem*, engine::Layer*) {}, true, 1, true},
        {"opacity 0", [](MenuItem* item, engine::Layer*) { item->setOpacity(0); }, true, 1, true},
        {"no callback", [](MenuItem*, engine::Layer*) {}, false, 0, true},
        {"hidden item", [](MenuItem* item, engine::Layer*) { item->setVisible(false); }, true, 0, false},
        {"disabled item", [](MenuItem* item, engine::Layer*) { item->setEnabled(false); }, true, 0, false},
        {"hidden ancestor", [](MenuItem*, engine::Layer* holder) { holder->setVisible(false); }, true, 0, false},
        {"touches of the holder off", [](MenuItem*, engine::Layer* holder) { holder->setTouchEnabled(false); }, true, 1,
         true},
    };
    for (const auto& c : cases) {
        auto* holder = engine::Layer::create();
        holder->setTouchEnabled(true);
        scene->addChild(holder);
        MenuItem* item = addItem(holder, c.withCallback);
        c.change(item, holder);
        fired = floor->heard = 0;
        d.tap({160, 284});
        EXPECT_EQ(fired, c.fires) << c.what;
        EXPECT_EQ(floor->heard == 0, c.swallowed) << c.what;
        // The next case puts its item in the same place, so this one must be gone or it could take
        // the tap.
        holder->removeFromParent();
    }
}

// The release decides. The item covers x 110 to 210 and y 264 to 304, so a finger that leaves and
// comes back to (170, 290) still fires.
TEST_F(UiTest, AnItemFiresOnReleaseInsideIt)
{
    addItem(scene);
    d.drag({160, 284}, {300, 500});
    EXPECT_EQ(fired, 0);
    d.touchDown({160, 284});
    d.touchMove({300, 500});
    d.touchMove({170, 290});
    d.touchUp({170, 290});
    EXPECT_EQ(fired, 1);
    d.drag({20, 20}, {160, 284}); // began outside: not the menu's touch
    EXPECT_EQ(fired, 1);
}

// The menu must keep the touch it has claimed while its place in the touch order changes. One call
// comes from that touch and the second from a fresh tap at the new priority.
TEST_F(UiTest, AMenuMovedToAnotherPriorityMidTouchStillFires)
{
    addItem(scene);
    auto* menu = d.find<Menu>();
    d.touchDown({160, 284});
    menu->setTouchPriority(-200);
    d.touchUp({160, 284});
    d.tap({160, 284});
    EXPECT_EQ(fired, 2);
}

TEST_F(UiTest, AnItemIsHitThroughItsRotationAndScale)
{
    MenuItem* item = addItem(scene);
    // Unturned, the item reaches 50 points to each side of its centre and 20 up and down. A tap 45
    // to the right hits it; turned by 90 degrees it reaches only 20 that way and misses, while 40
    // up now hits. At scale 2 the reach is 100, so 95 hits; at 0.5 it is 25, so 45 misses.
    struct Case
    {
        float rotation, scale;
        Vec2 at;
        int fires;
    } cases[] = {
        {0, 1, {205, 284}, 1},  {0, 1, {160, 250}, 0}, {90, 1, {160, 244}, 1},
        {90, 1, {205, 284}, 0}, {0, 2, {255, 284}, 1}, {0, 0.5f, {205, 284}, 0},
    };
    for (const auto& c : cases) {
        item->setRotation(c.rotation);
        item->setScale(c.scale);
        fired = 0;
        d.tap(c.at);
        EXPECT_EQ(fired, c.fires) << c.rotation << " degrees, scale " << c.scale;
    }
}

// The mask has no callback; it blocks just by claiming the touch before the menu below it.
TEST_F(UiTest, APopupMaskOverAScreenTakesItsTaps)
{
    addItem(scene);
    auto* popup = engine::Layer::create();
    MenuItem* mask = MenuItem::create();
    mask->setContentSize({320, 568});
    // Anchored at its corner, the mask covers the screen from (0, 0) without being moved.
    mask->setAnchorPoint({0, 0});
    popup->addChild(Menu::createWithItem(mask));
    scene->addChild(popup);
    d.tap({160, 284});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(floor->heard, 0);
    popup->removeFromParent();
    d.tap({160, 284});
    EXPECT_EQ(fired, 1);
}

TEST_F(UiTest, ACallbackMayRemoveItsOwnMenuAndLayer)
{
    auto* screen = engine::Layer::create();
    scene->addChild(screen);
    MenuItem* item = addItem(screen);
    // The layer removed here holds the menu that is still handling the touch, so the menu and the
    // item must outlive the callback.
    item->setCallback([&](engine::Ref* sender) {
        ++fired;
        screen->removeFromParent();
        static_cast<MenuItem*>(sender)->setOpacity(10); // the item is still alive
    });
    d.tap({160, 284});
    // Lets frames pass so that the removal is complete before the second tap, which must find no
    // item. The one child left in the scene is the floor.
    d.step(0.2f);
    d.tap({160, 284});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// The item takes over the pictures it is given: it anchors the normal one at its own corner, shows
// one of the two at a time and hands its opacity to both, the hidden one included.
TEST_F(UiTest, ASpriteItemTakesItsNormalPictureSizeAndPassesItsLookOn)
{
    auto* normal = picture(64, 30);
    auto* pressed = picture(64, 30, 90);
    auto* item = engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref*) { ++fired; });
    EXPECT_EQ(item->getContentSize(), (engine::Size{64, 30}));
    EXPECT_EQ(normal->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(normal->getPosition(), (Vec2{0, 0}));
    item->setPosition(160, 284);
    scene->addChild(Menu::createWithItem(item));
    d.touchDown({160, 284});
    d.frames(1);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    d.touchUp({160, 284});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(fired, 1);
    item->setOpacity(40);
    EXPECT_EQ(normal->getOpacity(), 40);
    EXPECT_EQ(pressed->getOpacity(), 40);
}

namespace {

/// Thirty rows of 20 points; counts the cells it had to make.
class Rows : public engine::TableViewDataSource
{
public:
    int made = 0;
    int numberOfCellsInTableView(engine::TableView*) override { return 30; }
    engine::Size tableCellSizeForIndex(engine::TableView*, int) override { return {320, 20}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int) override
    {
        // A cell given back by the table serves for any row, since these cells carry nothing that
        // depends on the index.
        if (auto* cell = table->dequeueCell())
            return cell;
        ++made;
        return engine::TableViewCell::create();
    }
};

} // namespace

// The content is 30 * 20 = 600 points high and the view 100, so the offset runs from -500, the top
// of the list, to 0, the bottom end.
TEST_F(UiTest, ATableViewReusesCellsAndLetsAPopupAboveItTakeTaps)
{
    Rows rows;
    auto* table = engine::TableView::create(&rows, {320, 100});
    table->setTouchPriority(-129);
    table->setPosition(0, 28);
    scene->addChild(table);
    // The top of the list shows first: row 29 (rows fill bottom up) at the top edge of the view.
    EXPECT_TRUE(table->cellAtIndex(29));
    EXPECT_FALSE(table->cellAtIndex(0));
    // The finger pushes the rows up and lower rows come into view; a flick glides on to the bottom end.
    d.drag({160, 530}, {160, 470}, 30);
    // Row 22 spans 440 to 460 of the content and row 29 spans 580 to 600. Pushed up by 60, the
    // view shows 440 to 540: the first is in, the second out.
    EXPECT_TRUE(table->cellAtIndex(22));
    EXPECT_FALSE(table->cellAtIndex(29));
    // A drag that stops before the finger lifts does not glide.
    float held = table->getContentOffsetY();
    d.touchDown({160, 530});
    d.frames(1);
    d.touchMove({160, 520});
    // The finger rests here, so no speed is left at the release and the offset changes by just the
    // 10 points of the move.
    d.step(0.2f);
    d.touchUp({160, 520});
    d.step(1);
    EXPECT_EQ(table->getContentOffsetY(), held + 10);
    d.drag({160, 530}, {160, 450}, 2);
    // The drag alone cannot reach the end: with row 22 in view the offset was at most -340, and 10
    // and 80 points more give -250. The glide has to cover the rest and stop at 0.
    d.step(3);
    EXPECT_TRUE(table->cellAtIndex(0));
    EXPECT_EQ(table->getContentOffsetY(), 0);
    // At most six rows of 20 touch a view of 100, when the first and last are cut. Seven allows
    // one spare, however far the list has moved.
    EXPECT_LE(rows.made, 7);

    // A popup's button over the table still gets its tap, though the table is asked first.
    addItem(scene)->setPosition(160, 78);
    fired = 0;
    // Touch y 490 is 568 - 490 = 78 from the bottom: the button's centre, and inside the table,
    // which spans 28 to 128.
    d.tap({160, 490});
    EXPECT_EQ(fired, 1);
}

namespace {

struct Returns : engine::EditBoxDelegate
{
    int returned = 0;
    void editBoxReturn(engine::EditBox*) override { ++returned; }
};

/// The host's keyboard: whether it shows, and where the field is.
struct Keyboard : engine::TextInputHost
{
    bool shown = false;
    engine::Rect area;
    void showKeyboard() override { shown = true; }
    void hideKeyboard() override { shown = false; }
    void setInputArea(const engine::Rect& pixels) override { area = pixels; }
};

} // namespace

TEST_F(UiTest, AnEditBoxCountsItsLimitInCharacters)
{
    Returns returns;
    Keyboard keyboard;
    engine::TextInput::instance().setHost(&keyboard);
    auto* box = engine::EditBox::create({160, 34.5f});
    box->setMaxLength(8);
    box->setDelegate(&returns);
    box->setTouchPriority(-255);
    box->setAnchorPoint({0, 0});
    box->setPosition(80, 266);
    scene->addChild(box);

    d.type("ignored"); // nothing has the keyboard yet
    EXPECT_EQ(box->getText(), "");
    d.tap({160, 284});
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(keyboard.shown);
    // The corner (80, 266) doubles to (160, 532) and the height 34.5 to 69. The y still counts
    // from the bottom.
    EXPECT_EQ(keyboard.area, (engine::Rect{160, 532, 320, 69})); // frame pixels, two a point
    d.compose("ㄹ");                                             // shown while composing, not yet typed
    EXPECT_TRUE(d.findLabel("ㄹ"));
    EXPECT_EQ(box->getText(), "");
    // An empty composition ends it and leaves nothing in the text.
    d.compose("");
    d.type("룬마스터");
    d.type("ルーン石碑");
    // Four characters and five make nine, so the last is dropped. Each takes three bytes in UTF-8,
    // so a limit in bytes would have stopped after two.
    EXPECT_EQ(box->getText(), "룬마스터ルーン石");
    d.type("x");
    EXPECT_EQ(box->getText(), "룬마스터ルーン石");
    // Takes off one whole character, not one byte. That leaves seven, and of "ab" only the first
    // letter fits.
    d.backspace();
    d.type("ab");
    EXPECT_EQ(box->getText(), "룬마스터ルーンa");
    d.pressReturn();
    EXPECT_EQ(returns.returned, 1);

    d.tap({20, 20}); // elsewhere: the keyboard goes
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(keyboard.shown);
    d.type("z");
    EXPECT_EQ(box->getText(), "룬마스터ルーンa");
    // A lower limit cuts the text already there, even while the box is not being edited.
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "룬마스");
    // The TextInput instance outlives this test but the keyboard is a local, so it must not stay
    // set as the host.
    engine::TextInput::instance().setHost(nullptr);
}
