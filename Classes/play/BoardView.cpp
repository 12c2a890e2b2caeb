/*
 * Draws the rule body's board and tells the body when its animations are over. Messages reach
 * animateMessage, which starts actions on the rune sprites; swap, crash, fall and reveal each keep
 * a count of running actions, and the callback that brings it to zero writes the body's wait or
 * calls the reveal's callback. init must come before build, which makes the sprites the other
 * methods use. Sprites of crashed runes are parked by column and fall in again as new runes, so
 * crash end has to come before the falls and drop end after them.
 */
#include "Classes/play/BoardView.h"

#include "Classes/play/RuneImages.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/rules/stMatchRecord.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
constexpr int kTagWobble = 71;
constexpr int kTagBlink = 72;
constexpr int kColumns = BoardGeometry::kColumns;
constexpr int kRows = BoardGeometry::kRows;
constexpr int kFreePlaces = 7;

Animate* animateNamed(const std::string& name)
{
    Animation* animation = AnimationCache::instance().getAnimation(name);
    return animation ? Animate::create(animation) : nullptr;
}

/// A marker turns once every 5 s for ever.
void spin(Sprite& mark)
{
    mark.runAction(RepeatForever::create(RotateBy::create(5, 360)));
}
} // namespace

BoardView* BoardView::create(PlayBody& body, BoardGeometry geometry, bool questStones)
{
    return engine::create<BoardView>(body, geometry, questStones);
}

bool BoardView::init(PlayBody& body, BoardGeometry geometry, bool questStones)
{
    if (!Node::init())
        return false;
    m_body = &body;
    m_geometry = geometry;
    m_questStones = questStones;
    // Frames are stored five to a colour: colour 2 with 3 turns goes to 2 * 5 + 3 - 1 = 12, the
    // slot updateBoard_WithSpirit works out again. The references keep the frames alive however
    // long the cache holds them.
    for (int c = 0; c < kRuneColors; ++c) {
        for (int t = 1; t <= 5; ++t)
            _pGlowFrame[static_cast<std::size_t>(c * 5 + t - 1)] =
                RefPtr<SpriteFrame>(SpriteFrameCache::instance().getSpriteFrameByName(RuneImages::glow(c, t)));
    }
    return true;
}

BoardView::~BoardView() = default;

void BoardView::build(Node& page, Node& batch, Node& markLayer)
{
    m_page = &page;
    m_batch = &batch;
    m_markLayer = &markLayer;
    // The page's position is taken as its middle, so half its size is subtracted to get its lower
    // left corner. The dark copies are children of the page and need positions relative to that
    // corner; the runes in the batch take the centre unchanged.
    const Vec2 pageOrigin = page.getPosition() - Vec2(page.getContentSize().width, page.getContentSize().height) * 0.5f;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const std::size_t i = static_cast<std::size_t>(BoardGeometry::index(x, y));
            Sprite* grey = Sprite::create();
            grey->setOpacity(0);
            grey->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)) - pageOrigin);
            page.addChild(grey);
            _pGreySprite[i] = grey;
            Sprite* rune = Sprite::createWithSpriteFrameName("daguz.png");
            if (!rune)
                rune = Sprite::create();
            rune->setOpacity(0);
            rune->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
            batch.addChild(rune);
            _pRuneSprite[i] = rune;
        }
    }
    _pCursor = Sprite::createWithSpriteFrameName("cursor.png");
    if (!_pCursor)
        _pCursor = Sprite::create();
    _pCursor->setVisible(false);
    batch.addChild(_pCursor);
}

// --- images ----------------------------------------------------------------------------------------------------

std::string BoardView::defaultImage(int colour) const
{
    // On the quest board a colour that is not valid, such as the -1 used for a missing cell, shows
    // the question stone; the classic board passes it on to RuneImages::rune.
    if (m_questStones && !RuneImages::isColour(colour))
        return RuneImages::kQuestionStone;
    return RuneImages::rune(colour);
}

std::string BoardView::imageOf(const KPuzzleCell& cell) const
{
    // The order decides: a question stone that is also iced shows the question stone, and its ice
    // stays hidden.
    if (m_questStones && cell.has(PZCELL_RUNESTORE))
        return RuneImages::kQuestionStone;
    if (cell.has(PZCELL_ICE))
        return RuneImages::ice(cell.m_sColor);
    return defaultImage(cell.m_sColor);
}

void BoardView::updateCellImageDefault(int colour, Sprite& sprite)
{
    setImage(sprite, defaultImage(colour));
}

bool BoardView::isQuestionStone(const KPuzzleCell* cell) const
{
    return m_questStones && cell && cell->has(PZCELL_RUNESTORE);
}

void BoardView::updateCellImagePlain(const KPuzzleCell* cell, Sprite& sprite)
{
    // A question stone's rune always shows the question stone, also as a board is revealed or fades away at a
    // stage's end; its dark copy, which is drawn in its colour, stays hidden then, as under the chance popup.
    if (isQuestionStone(cell))
        setImage(sprite, RuneImages::kQuestionStone);
    else
        updateCellImageDefault(cell ? cell->m_sColor : -1, sprite);
}

void BoardView::updateCellImageIce(int colour, Sprite& sprite)
{
    setImage(sprite, RuneImages::ice(colour));
}

void BoardView::updateCellImageGrey(int colour, Sprite& sprite)
{
    setImage(sprite, RuneImages::grey(colour));
}

void BoardView::updateCellImageCrash(int colour, Sprite& sprite)
{
    setImage(sprite, RuneImages::matched(colour));
}

void BoardView::setImage(Sprite& sprite, const std::string& name)
{
    if (!name.empty())
        sprite.setSpriteFrame(name);
}

void BoardView::updateCell(int x, int y)
{
    Sprite* sprite = rune(x, y);
    const KPuzzleCell* cell = m_body->cell(x, y);
    if (!sprite || !cell)
        return;
    sprite->setVisible(true);
    sprite->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
    updateBoard_WithSpirit(x, y);
    if (m_questStones)
        updateBoard_WithPoison(x, y);
    setImage(*sprite, imageOf(*cell));
}

void BoardView::updateBoard()
{
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            updateCell(x, y);
}

// --- selection and swap ----------------------------------------------------------------------------------------

void BoardView::stopWobble()
{
    // Stopping the action leaves the rune at whatever angle it had reached, so the rotation is set
    // back to upright as well.
    if (_pWobble) {
        _pWobble->stopActionByTag(kTagWobble);
        _pWobble->setRotation(0);
    }
    _pWobble = nullptr;
}

void BoardView::selectRune()
{
    if (!m_body->has(PZBODY_SELECTED))
        return;
    stopWobble();
    const int x = m_body->selectX(), y = m_body->selectY();
    const KPuzzleCell* cell = m_body->cell(x, y);
    if (!cell)
        return;
    _pCursor->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
    _pCursor->setVisible(true);
    _nSelX = x;
    _nSelY = y;
    if (cell->has(PZCELL_ICE))
        return;
    Sprite* sprite = rune(x, y);
    Action* rock = RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, -10)));
    rock->setTag(kTagWobble);
    sprite->runAction(rock);
    _pWobble = sprite;
}

void BoardView::deselectRune()
{
    _pCursor->setVisible(false);
    stopWobble();
    _nSelX = -1;
    _nSelY = -1;
}

void BoardView::changeStart()
{
    const int x1 = m_body->changeX1(), y1 = m_body->changeY1(), x2 = m_body->changeX2(), y2 = m_body->changeY2();
    if (!m_body->cell(x1, y1) || !m_body->cell(x2, y2)) {
        // Nothing to move: the swap's wait must end all the same, or the board stays locked.
        _nChangeCount = 1;
        endChange();
        return;
    }
    auto move = [this](Sprite* sprite, int x, int y) {
        sprite->runAction(Sequence::create(
            EaseInOut::create(MoveTo::create(0.16f, m_geometry.centre(static_cast<float>(x), static_cast<float>(y))),
                              5),
            CallFunc::create(this, &BoardView::endChange)));
    };
    // Both moves report to endChange, so the count is set to 2 before either starts; the first
    // arrival leaves it at 1 and returns, the second writes the wait.
    _nChangeCount = 2;
    move(rune(x1, y1), x2, y2);
    move(rune(x2, y2), x1, y1);
}

void BoardView::changeEnd()
{
    stopWobble();
    const int x1 = m_body->changeX1(), y1 = m_body->changeY1(), x2 = m_body->changeX2(), y2 = m_body->changeY2();
    if (Sprite* a = rune(x1, y1); a && m_body->cell(x1, y1))
        a->setPosition(m_geometry.centre(static_cast<float>(x1), static_cast<float>(y1)));
    if (Sprite* b = rune(x2, y2); b && m_body->cell(x2, y2))
        b->setPosition(m_geometry.centre(static_cast<float>(x2), static_cast<float>(y2)));
    updateBoard();
}

// Painting and crashing by item move no runes, so a one second delay takes the place of the swap's
// moves. It ends through endChange like a swap, with a count of 1 so that the single callback is
// enough.
void BoardView::startItemChange()
{
    _nChangeCount = 1;
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create(this, &BoardView::endChange)));
}

void BoardView::endChange()
{
    if (--_nChangeCount > 0)
        return;
    _nChangeCount = 0;
    m_body->changeTime() = kChangeWait;
    clearMarks();
}

// --- match, crash and fall -------------------------------------------------------------------------------------

void BoardView::vibrateRune(Sprite& sprite, int colour, int times)
{
    // Each pair of moves goes 5 points down and back, so the rune ends where it began. With times
    // = 10 that lasts 10 * 0.068 = 0.68 seconds; the shake frames, if there are any, run
    // alongside.
    sprite.runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.034f, Vec2(0, -5)), MoveBy::create(0.034f, Vec2(0, 5))),
                       static_cast<unsigned>(times)));
    if (Animate* shake = animateNamed(RuneImages::shake(colour)))
        sprite.runAction(shake);
}

void BoardView::updateMatchEffect()
{
    const KPuzzleData& data = m_body->data();
    // showIndex counts from 1, so index 1 reads m_Record[0] and 0 is turned away. The index is
    // checked against both the number of records and the array's size before it is used.
    const int i = m_body->showIndex();
    if (i < 1 || i > data.m_nRecordCount || i > kMaxMatchRecords)
        return;
    const stMatchRecord& record = data.m_Record[static_cast<std::size_t>(i - 1)];
    std::vector<std::pair<int, int>> cells;
    const int x1 = record.x1(), y1 = record.y1(), x2 = record.x2(), y2 = record.y2();
    switch (record.kind()) {
    case MATCH_ROW:
        for (int x = x1; x <= x2; ++x)
            cells.emplace_back(x, y1);
        break;
    case MATCH_COLUMN:
        for (int y = y1; y <= y2; ++y)
            cells.emplace_back(x1, y);
        break;
    case MATCH_DIAGONAL:
        // Both coordinates rise together: from (1, 2) to column 4 this gives (1, 2), (2, 3), (3,
        // 4) and (4, 5). y2 is not looked at.
        for (int x = x1, y = y1; x <= x2; ++x, ++y)
            cells.emplace_back(x, y);
        break;
    case MATCH_ANTIDIAGONAL:
        // The row number falls as the column rises: from (0, 4) to column 3 this gives (0, 4), (1,
        // 3), (2, 2) and (3, 1), so the record must start at its lower left end.
        for (int x = x1, y = y1; x <= x2; ++x, --y)
            cells.emplace_back(x, y);
        break;
    case MATCH_SHAPE:
        // Shapes are shown on the quest board only. Bit x of a row's mask stands for column x, so
        // a mask of 6 in row 2 adds (1, 2) and (2, 2).
        if (!m_questStones)
            return;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x)
                if (record.rowMask(y) & (1u << x))
                    cells.emplace_back(x, y);
        break;
    default:
        return;
    }
    for (auto [x, y] : cells) {
        const KPuzzleCell* cell = m_body->cell(x, y);
        if (!cell)
            continue;
        Sprite* sprite = rune(x, y);
        updateCellImageCrash(cell->m_sColor, *sprite);
        vibrateRune(*sprite, cell->m_sColor, 10);
    }
}

void BoardView::updateBoard_CrashStart(const std::function<void(const ColourCrash&)>& report)
{
    _nCrashCount = 0;
    if (m_body->pointCount() > 0) {
        // The points go to zero before the drawing calls, which then find an empty path: the first
        // removes the marks and tints, the second whitens the runes. In the other order the used
        // path would be drawn again.
        m_body->pointCount() = 0;
        drawPaintPath();
        drawCrashPoint();
    }
    const KPuzzleData& data = m_body->data();
    std::array<int, kRuneColors> count{};
    std::array<Vec2, kRuneColors> sum{};
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            if (cell && cell->has(PZCELL_MATCHED) && RuneImages::isColour(cell->m_sColor)) {
                ++count[static_cast<std::size_t>(cell->m_sColor)];
                sum[static_cast<std::size_t>(cell->m_sColor)] += Vec2(static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    for (int c = 0; c < kRuneColors; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // Colours with fewer than four matched cells are not reported. Four cells in columns 0 to
        // 3 of row 2 sum to (6, 8), which gives the centroid (1.5, 2) in cell units, fit for
        // BoardGeometry::centre.
        if (count[k] < 4 || !report)
            continue;
        report(ColourCrash{c, sum[k] / static_cast<float>(count[k]), data.m_bLineCount[k], data.m_bCombo,
                           data.m_fMana[k]});
    }
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            if (!cell || !cell->has(PZCELL_MATCHED) || !RuneImages::isColour(cell->m_sColor))
                continue;
            Sprite* sprite = rune(x, y);
            if (Animate* burst = animateNamed(RuneImages::burst(cell->m_sColor)))
                sprite->runAction(Sequence::create(burst, CallFuncN::create(this, &BoardView::endActionFire)));
            else
                sprite->setVisible(false);
            crashRune(cell->m_sColor, x, y);
        }
    }
    // No shard flew (no matched cell, or no shard pictures): the crash's wait ends at once.
    if (_nCrashCount == 0)
        m_body->crashTime() = kCrashWait;
}

// colour selects a row of a five-row table, so it must be 0 to 4; updateBoard_CrashStart tests it
// with isColour first. A shard without a picture is skipped and not counted, so the wait does not
// hang on a shard that was never made.
void BoardView::crashRune(int colour, int x, int y)
{
    // Base angles of the five shards, in radians as the vector rotation takes them (small angles wrap round).
    static constexpr int kAngles[5][5] = {{10, 60, 125, 215, 310},
                                          {35, 95, 175, 225, 305},
                                          {35, 80, 135, 215, 300},
                                          {20, 75, 135, 210, 295},
                                          {-10, 60, 120, 212, 297}};
    const Vec2 centre = m_geometry.centre(static_cast<float>(x), static_cast<float>(y));
    for (int k = 1; k <= 5; ++k) {
        Sprite* shard = Sprite::createWithSpriteFrameName(RuneImages::shard(colour, k));
        if (!shard)
            continue;
        shard->setPosition(centre);
        m_batch->addChild(shard, 0, kTagShard);
        const float angle = static_cast<float>(kAngles[colour][k - 1] + std::rand() % 20);
        const Vec2 path = rotateByAngle(Vec2(0, 320), angle);
        // Raised for each shard made and lowered in endCrash; four crashed runes with all their
        // pictures bring it to 20.
        ++_nCrashCount;
        shard->runAction(Sequence::create(
            Spawn::create(ScaleBy::create(0.35f, 2), FadeOut::create(0.35f), MoveBy::create(0.35f, path)),
            CallFuncN::create(this, &BoardView::endCrash)));
    }
}

void BoardView::endActionFire(Node* sprite)
{
    if (sprite)
        sprite->setVisible(false);
}

void BoardView::endCrash(Node* shard)
{
    if (shard)
        shard->removeFromParent();
    if (--_nCrashCount > 0)
        return;
    _nCrashCount = 0;
    m_body->crashTime() = kCrashWait;
}

// Matched runes are taken off the board here and parked in their column's list, where fall picks
// them up for the new runes of the same column.
void BoardView::updateBoard_CrashEnd()
{
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            if (!cell || !cell->has(PZCELL_MATCHED))
                continue;
            Sprite* sprite = rune(x, y);
            sprite->setVisible(false);
            sprite->setScale(1);
            // A burst still running has to stop here: its closing endActionFire would otherwise
            // hide the sprite again after it had been reused for a new rune.
            sprite->stopAllActions();
            if (sprite == _pWobble)
                _pWobble = nullptr;
            sprite->setRotation(0);
            auto& parked = _pFreeSprite[static_cast<std::size_t>(x)];
            if (parked.size() < kFreePlaces)
                parked.push_back(sprite);
        }
    }
}

float BoardView::fallTime(int rows)
{
    // One row takes 0.15 s and each further row 0.03 s more, so a fall from row -2 to row 4, six
    // rows, takes 0.30 s. Distances outside 0 to 9 take 0.18 s.
    static constexpr float kTimes[10] = {0, 0.15f, 0.18f, 0.21f, 0.24f, 0.27f, 0.30f, 0.33f, 0.36f, 0.39f};
    return rows >= 0 && rows <= 9 ? kTimes[rows] : 0.18f;
}

void BoardView::fall(const tagLogicMsg& msg)
{
    const int colour = static_cast<std::int16_t>(msg.sub);
    // p1 packs the column in its lowest byte, the start row in the next and the end row in the
    // highest. 0x0400FE02 gives column 2, end row 4 and start byte 0xFE, which becomes 254 - 256 =
    // -2, two rows above the top row.
    const int column = static_cast<int>(msg.p1 & 0xFF);
    // The start row is a signed byte: a new rune enters from above the board.
    const int startByte = static_cast<int>((msg.p1 >> 8) & 0xFF);
    const int startRow = startByte < 0x80 ? startByte : startByte - 0x100;
    const int endRow = static_cast<int>((msg.p1 >> 24) & 0xFF);
    // A fall that cannot be shown still ends, so that the drop's wait is written when the others have landed.
    auto skip = [this] {
        // endFall is run through an action, not called directly: a direct call could bring the
        // count to zero and write the wait while further falls of the same drop are still to come.
        ++_nFallCount;
        runAction(CallFunc::create(this, &BoardView::endFall));
    };
    if (column < 0 || column >= kColumns || endRow >= kRows)
        return skip();
    Sprite* sprite = nullptr;
    if (startRow < 0) {
        auto& parked = _pFreeSprite[static_cast<std::size_t>(column)];
        if (parked.empty())
            return skip();
        // The sprite parked first is used first and leaves the list, so no two falls share one.
        // New runes show their plain picture until updateBoard_DropEnd redraws the cells flagged
        // as fallen.
        sprite = parked.front();
        parked.erase(parked.begin());
        updateCellImageDefault(colour, *sprite);
        sprite->setPosition(m_geometry.centre(static_cast<float>(column), static_cast<float>(startRow)));
        sprite->setVisible(true);
        sprite->setOpacity(255);
    } else {
        if (startRow >= kRows)
            return skip();
        sprite = rune(column, startRow);
        // The sprite is found by the row it leaves, but the flags come from the cell at the row it
        // will reach, so ice and question stones keep their look as they fall.
        const KPuzzleCell* target = m_body->cell(column, endRow);
        if (m_questStones && target && target->has(PZCELL_RUNESTORE))
            setImage(*sprite, RuneImages::kQuestionStone);
        else if (target && target->has(PZCELL_ICE))
            updateCellImageIce(colour, *sprite);
        else
            updateCellImageDefault(colour, *sprite);
    }
    ++_nFallCount;
    sprite->runAction(
        Sequence::create(MoveTo::create(fallTime(endRow - startRow),
                                        m_geometry.centre(static_cast<float>(column), static_cast<float>(endRow))),
                         CallFunc::create(this, &BoardView::endFall)));
}

void BoardView::endFall()
{
    if (--_nFallCount > 0)
        return;
    _nFallCount = 0;
    m_body->dropTime() = kDropWait;
}

void BoardView::updateBoard_DropEnd()
{
    // The parked sprites went back to their cells' blocks through the board; rebind by position.
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            KPuzzleCell* cell = m_body->data().m_Board.GetCell(x, y);
            if (!cell || !cell->has(PZCELL_FALL))
                continue;
            cell->clear(PZCELL_FALL);
            Sprite* sprite = rune(x, y);
            sprite->stopAllActions();
            sprite->setOpacity(255);
            updateCell(x, y);
        }
    }
    for (auto& parked : _pFreeSprite)
        parked.clear();
}

// --- reveals and endings -----------------------------------------------------------------------------------------

std::array<float, BoardGeometry::kCells> BoardView::shuffledDelays(float ratio)
{
    // Running sums of a shrinking step: 0, 1, 1 + ratio and so on, so late delays lie closer
    // together. The last of the 35 is about 24.8 for a ratio of 0.98 and about 11.8 for 0.92.
    std::array<float, BoardGeometry::kCells> v{};
    float term = 1;
    for (std::size_t n = 1; n < v.size(); ++n) {
        v[n] = v[n - 1] + term;
        term *= ratio;
    }
    // The partner index is below i, never i itself, so each value ends up in another place than it
    // started; i stops at 1 because a remainder by 0 is undefined.
    for (int i = BoardGeometry::kCells - 1; i >= 1; --i)
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(std::rand() % i)]);
    return v;
}

void BoardView::hideGreys()
{
    for (Sprite* grey : _pGreySprite)
        grey->setOpacity(0);
}

void BoardView::endReveal()
{
    if (--_nRevealCount > 0)
        return;
    _nRevealCount = 0;
    // The callback is moved out of the member before it runs, so it may start another reveal and
    // store a new callback there without losing it.
    if (auto done = std::move(m_revealDone))
        done();
}

void BoardView::beginReveal(std::function<void()> done)
{
    m_revealDone = std::move(done);
    _nRevealCount = BoardGeometry::kCells;
    const auto v = shuffledDelays(0.98f);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            const int colour = cell ? cell->m_sColor : -1;
            const float w = 0.5f + 0.05f * v[static_cast<std::size_t>(BoardGeometry::index(x, y))];
            Sprite* sprite = rune(x, y);
            sprite->stopAllActions();
            sprite->setRotation(0);
            sprite->setVisible(true);
            sprite->setOpacity(0);
            sprite->setScale(1);
            sprite->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
            updateCellImagePlain(cell, *sprite);
            Sprite* dark = grey(x, y);
            dark->stopAllActions();
            dark->setOpacity(0);
            // A hidden dark copy still runs its actions, so a question stone's position counts
            // down like the rest.
            dark->setVisible(!isQuestionStone(cell));
            updateCellImageGrey(colour, *dark);
            // The dark copy fades in from w to w + 0.25 and out until w + 1, while the rune fades
            // in over the same 0.75 seconds. Both end together, so the callback on the dark copy
            // alone is enough. With w between 0.5 and about 1.74 the reveal lasts about 2.74
            // seconds.
            dark->runAction(Sequence::create(DelayTime::create(w), FadeIn::create(0.25f), FadeOut::create(0.75f),
                                             CallFunc::create(this, &BoardView::endReveal)));
            sprite->runAction(Sequence::create(DelayTime::create(w + 0.25f), FadeIn::create(0.75f)));
            updateBoard_WithSpirit(x, y);
            if (m_questStones)
                updateBoard_WithPoison(x, y);
        }
    }
    _pWobble = nullptr;
}

// Unlike beginReveal this shows ice and question stones as they stand and does without the dark
// copies. The runes shrink to size from one and a half times their scale; the last one starts
// after about 1.44 s, so the whole takes about 2.94 s.
void BoardView::resumeReveal(std::function<void()> done)
{
    m_revealDone = std::move(done);
    _nRevealCount = BoardGeometry::kCells;
    const auto v = shuffledDelays(0.98f);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            const float f = v[static_cast<std::size_t>(BoardGeometry::index(x, y))];
            Sprite* sprite = rune(x, y);
            sprite->stopAllActions();
            sprite->setRotation(0);
            if (cell)
                setImage(*sprite, imageOf(*cell));
            sprite->setVisible(true);
            sprite->setOpacity(0);
            sprite->setScale(1.5f);
            sprite->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
            sprite->runAction(Sequence::create(DelayTime::create(0.2f + 0.05f * f),
                                               Spawn::create(EaseElasticOut::create(ScaleTo::create(1.5f, 1)),
                                                             EaseInOut::create(FadeIn::create(1.5f), 3)),
                                               CallFunc::create(this, &BoardView::endReveal)));
            updateBoard_WithSpirit(x, y);
            if (m_questStones)
                updateBoard_WithPoison(x, y);
        }
    }
    _pWobble = nullptr;
}

// Common start of both endings: each rune is put upright on its centre, opaque and in its plain
// look, so ice is no longer shown, and its dark copy is made ready at opacity 0. fade then starts
// the actions; it is called once per position before this returns.
void BoardView::endingFade(const std::function<void(Sprite& rune, Sprite& dark, int index)>& fade)
{
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            const int colour = cell ? cell->m_sColor : -1;
            Sprite* sprite = rune(x, y);
            sprite->stopAllActions();
            sprite->setRotation(0);
            sprite->setVisible(true);
            sprite->setOpacity(255);
            sprite->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
            updateCellImagePlain(cell, *sprite);
            Sprite* dark = grey(x, y);
            dark->stopAllActions();
            dark->setOpacity(0);
            dark->setVisible(!isQuestionStone(cell));
            updateCellImageGrey(colour, *dark);
            fade(*sprite, *dark, BoardGeometry::index(x, y));
        }
    }
    _pWobble = nullptr;
    _pCursor->setVisible(false);
}

void BoardView::clearFade(float base)
{
    const auto v = shuffledDelays(0.92f);
    // v may be captured by reference because endingFade calls this before it returns; the actions
    // get g by value.
    endingFade([&v, base](Sprite& sprite, Sprite& dark, int index) {
        const float g = base + 0.1f * v[static_cast<std::size_t>(index)];
        // With g = 0.5 the dark copy waits 0.5 s, fades in for 1 s, holds for 1 s and fades out
        // for 0.5 s. The hold makes all copies with g up to 1.5 begin to fade out at 2.5 s; max
        // keeps it from going negative beyond that.
        dark.runAction(Sequence::create(DelayTime::create(g), FadeIn::create(1),
                                        DelayTime::create(std::max(1.5f - g, 0.0f)), FadeOut::create(g)));
        sprite.runAction(Sequence::create(DelayTime::create(g), FadeOut::create(1),
                                          CallFuncN::create([](Node* n) { removeGlow(*n); })));
    });
}

void BoardView::failFade()
{
    // All cells fade at the same moment here, so the index is not used: the rune goes as its dark
    // copy comes, and the dark copy is gone after 2 s.
    endingFade([](Sprite& sprite, Sprite& dark, int) {
        dark.runAction(Sequence::create(FadeIn::create(1), FadeOut::create(1)));
        sprite.runAction(Sequence::create(FadeOut::create(1), CallFuncN::create([](Node* n) { removeGlow(*n); })));
    });
}

void BoardView::cover(bool covered)
{
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const KPuzzleCell* cell = m_body->cell(x, y);
            Sprite* sprite = rune(x, y);
            Sprite* dark = grey(x, y);
            // Covering hides the runes and shows their dark copies, which show the colour but not
            // the ice. A question stone gets no dark copy, so its colour is not given away.
            if (covered) {
                sprite->setVisible(false);
                sprite->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
                if (cell)
                    updateCellImageDefault(cell->m_sColor, *sprite);
                if (cell && !isQuestionStone(cell)) {
                    dark->setVisible(true);
                    dark->setOpacity(255);
                    updateCellImageGrey(cell->m_sColor, *dark);
                }
            } else {
                if (cell)
                    setImage(*sprite, imageOf(*cell));
                updateBoard_WithSpirit(x, y);
                sprite->stopAllActions();
                sprite->setVisible(true);
                sprite->setOpacity(255);
                dark->stopAllActions();
                dark->setOpacity(0);
                dark->setVisible(false);
            }
        }
    }
}

// --- spirit and poison overlays ----------------------------------------------------------------------------------

void BoardView::updateBoard_WithSpirit(int x, int y)
{
    Sprite* sprite = rune(x, y);
    const KPuzzleCell* cell = m_body->cell(x, y);
    if (!sprite || !cell)
        return;
    const int turns = cell->m_bCount;
    if (!cell->has(PZCELL_SPIRIT) || turns < 1 || !RuneImages::isColour(cell->m_sColor)) {
        sprite->removeChildByTag(kTagGlow);
        sprite->removeChildByTag(kTagBorder);
        return;
    }
    auto overlay = [sprite](int tag) {
        auto* child = dynamic_cast<Sprite*>(sprite->getChildByTag(tag));
        if (!child) {
            child = Sprite::create();
            child->setPosition(Vec2(26, 26));
            child->setOpacity(255);
            child->setBlendFunc(BlendFunc::ADDITIVE);
            sprite->addChild(child, 0, tag);
        }
        return child;
    };
    Sprite* glow = overlay(kTagGlow);
    // Counts above 5 use the fifth frame: colour 1 with 7 turns gives 5 + 5 - 1 = 9. A frame that
    // was missing at init leaves the glow's picture as it was.
    if (SpriteFrame* frame = _pGlowFrame[static_cast<std::size_t>(std::min(turns, 5) + 5 * cell->m_sColor - 1)].get())
        glow->setSpriteFrame(frame);
    if (turns == 1) {
        if (!glow->getActionByTag(kTagBlink)) {
            Action* blink = RepeatForever::create(FadeIn::create(0.2f));
            blink->setTag(kTagBlink);
            glow->runAction(blink);
        }
    } else {
        glow->stopActionByTag(kTagBlink);
        glow->setOpacity(255);
    }
    overlay(kTagBorder)->setSpriteFrame(RuneImages::glowBorder(cell->m_sColor));
}

void BoardView::updateBoard_WithPoison(int x, int y)
{
    Sprite* sprite = rune(x, y);
    const KPuzzleCell* cell = m_body->cell(x, y);
    if (!sprite || !cell)
        return;
    if (!cell->has(PZCELL_POISON)) {
        sprite->removeChildByTag(kTagPoison);
        return;
    }
    if (sprite->getChildByTag(kTagPoison))
        return;
    Sprite* poison = Sprite::createWithSpriteFrameName(RuneImages::kPoisonStone);
    if (!poison)
        return;
    poison->setPosition(Vec2(26, 26));
    sprite->addChild(poison, 0, kTagPoison);
    poison->runAction(RepeatForever::create(
        EaseExponentialIn::create(Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1)))));
}

void BoardView::removeGlow(Node& sprite)
{
    sprite.removeChildByTag(kTagGlow);
    sprite.removeChildByTag(kTagBorder);
    sprite.removeChildByTag(kTagItemOverlay);
}

// --- markers -----------------------------------------------------------------------------------------------------

void BoardView::clearMarks()
{
    for (auto& column : _pMarkSprite) {
        for (Sprite*& mark : column) {
            if (mark)
                mark->removeFromParent();
            // The slot is emptied along with the mark: drawPaintPath reads an empty slot as free,
            // and a pointer left behind would be used again by the next call.
            mark = nullptr;
        }
    }
    for (Sprite* sprite : _pRuneSprite)
        sprite->setColor(Color3B::WHITE);
}

// x and y index the slots directly, so they must lie on the board. The slot is overwritten, so
// callers run clearMarks first; otherwise the older mark could no longer be removed.
void BoardView::addMark(int x, int y, bool small, const Color3B* tint)
{
    Sprite* mark = Sprite::createWithSpriteFrameName("select.png");
    if (!mark)
        mark = Sprite::create("select.png");
    if (!mark)
        return;
    mark->setPosition(m_geometry.centre(static_cast<float>(x), static_cast<float>(y)));
    if (small) {
        mark->setBlendFunc(BlendFunc::ADDITIVE);
        mark->setOpacity(192);
        mark->setScale(0.4f);
    }
    if (tint)
        mark->setColor(*tint);
    m_markLayer->addChild(mark, 0);
    spin(*mark);
    _pMarkSprite[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = mark;
}

void BoardView::drawMoveSelect2(int x, int y)
{
    clearMarks();
    if (!m_body->has(PZBODY_SELECTED))
        return;
    // Marks the 5 by 5 square around the rune, cut off at the edges: 24 marks around (2, 3), but
    // only 8 around the corner (0, 0).
    for (int c = std::max(x - 2, 0); c < std::min(x + 3, kColumns); ++c)
        for (int r = std::max(y - 2, 0); r < std::min(y + 3, kRows); ++r)
            if (c != x || r != y)
                addMark(c, r, true, nullptr);
}

void BoardView::drawPaintPath()
{
    static const Color3B kMarkTint[5] = {{255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {150, 0, 200}};
    static const Color3B kRuneTint[5] = {{255, 200, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {170, 0, 200}};
    clearMarks();
    const int count = std::min<int>(m_body->pointCount(), kMaxPathPoints);
    if (count <= 0)
        return;
    const int colour = m_body->paintColor();
    const bool tinted = RuneImages::isColour(colour);
    for (int i = 0; i < count; ++i) {
        const stPathPoint p = m_body->point(i);
        if (!m_body->cell(p.x, p.y))
            continue;
        addMark(p.x, p.y, false, tinted ? &kMarkTint[colour] : nullptr);
        if (tinted)
            rune(p.x, p.y)->setColor(kRuneTint[colour]);
    }
    // The neighbours of the last point get small marks, eight at most and three in a corner,
    // unless the path has marked them already. The cell test comes before the slot lookup because
    // x and y may lie just off the board.
    const stPathPoint last = m_body->point(count - 1);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = last.x + dx, y = last.y + dy;
            if ((dx || dy) && m_body->cell(x, y) &&
                !_pMarkSprite[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                addMark(x, y, true, nullptr);
        }
    }
}

void BoardView::drawCrashPoint()
{
    for (Sprite* sprite : _pRuneSprite)
        sprite->setColor(Color3B::WHITE);
    const int count = std::min<int>(m_body->pointCount(), kMaxPathPoints);
    for (int i = 0; i < count; ++i) {
        const stPathPoint p = m_body->point(i);
        if (m_body->cell(p.x, p.y))
            rune(p.x, p.y)->setColor(Color3B::BLACK);
    }
}

// Returns true for a message that is dealt with, including those that need no drawing here, and
// false to leave it to the caller. updateBoard_CrashStart, changeStart and changeEnd are not
// reached through this switch.
bool BoardView::animateMessage(const tagLogicMsg& msg)
{
    switch (msg.op) {
    case PZMSG_SELECTRUNE:
        selectRune();
        SoundManager::sharedSoundManager()->playWav(WAV_RUNE_SELECT);
        return true;
    case PZMSG_DESELECTRUNE:
        deselectRune();
        return true;
    case PZMSG_MATCHSTEP:
    case PZMSG_BOARDCHANGED:
        updateBoard();
        return true;
    case PZMSG_DROPSTART:
        dropStart();
        return true;
    case PZMSG_DROPEND:
        updateBoard_DropEnd();
        SoundManager::sharedSoundManager()->playWav(WAV_RUNE_DROP);
        return true;
    case PZMSG_CRASHEND:
        updateBoard_CrashEnd();
        return true;
    case PZMSG_MATCHEFFECT:
        updateMatchEffect();
        return true;
    case PZMSG_FALL:
        fall(msg);
        return true;
    case PZMSG_MATCHSTEPEND:
    case PZMSG_MATCHEFFECTDONE:
    case PZMSG_COMBO:
    case PZMSG_TUPLE:
    case PZMSG_GENERATING:
    case PZMSG_PREPARED:
    case PZMSG_GATHERITEM:
    case PZMSG_MAKEITEM:
    case PZMSG_MANAINCOME:
    case PZMSG_FREEZECELL:
    case PZMSG_POISONCELL:
    case 10052:
        return true;
    default:
        return false;
    }
}

bool BoardView::sendSpirits(const tagLogicMsg& msg, PlayEffects& effects, const PlayEffects::SpiritHooks& hooks)
{
    // p1 and p2 hold the cell's column and row here, unlike the packed p1 of a fall; sub is the
    // number of spirits, and one sound is started for each of them.
    const int x = static_cast<int>(msg.p1), y = static_cast<int>(msg.p2);
    const KPuzzleCell* cell = m_body->cell(x, y);
    if (!cell)
        return false;
    if (Sprite* stone = rune(x, y)) {
        stone->removeChildByTag(kTagGlow);
        stone->removeChildByTag(kTagBorder);
    }
    effects.gatherSpirit(msg.sub, x, y, cell->m_sColor, hooks);
    for (int n = 0; n < msg.sub; ++n)
        SoundManager::sharedSoundManager()->playWav(WAV_SPIRIT_ADD);
    return true;
}
