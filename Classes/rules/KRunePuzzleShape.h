/*
 * Supplies one class for each goal shape by stamping a template with the shape's catalogue id, so
 * the classes differ in nothing but that number. The work is done in the base class: its Init
 * calls getID() to find the catalogue entry and fills the cells from that entry's grid, and its
 * M__MatchOperation calls getID() again to decide whether a match scores. The aliases tie names to
 * ids, 1 to 69 for names that end in a number and 70 to 81 for the rest. An id must stay with its
 * shape, because the saved quest state carries ids, not names.
 */
#pragma once

#include "Classes/rules/KRunePuzzleShape_Abstract.h"

/// A shape of the catalogue, known by its id; its grids come from the one catalogue table.
template <int Id> class KRunePuzzleShape final : public KRunePuzzleShape_Abstract
{
public:
    // The id as a compile-time constant, readable from the type alone where no object exists,
    // while getID() needs an object. Both come from the same template argument, so they cannot
    // disagree. For example, KRunePuzzleShape_Seven1::kId is 33 and KRunePuzzleShape_Diamond::kId
    // is 70, the first id whose matches add no line score.
    static constexpr int kId = Id;
    // Answers the base class's pure virtual call; the class is final, so no subclass can change
    // the answer. KRunePuzzleShape_Six1 returns 15, so Init takes the entry with id 15, and a
    // match of 6 cells adds 6 - 3 = 3 to its colour's line power. An id outside 1 to 81 would
    // still compile, but the catalogue has no entry for it and Init would return before creating a
    // grid.
    int getID() const override { return Id; }
};

// One name for each shape of the catalogue.
using KRunePuzzleShape_Five1 = KRunePuzzleShape<1>;
using KRunePuzzleShape_Five2 = KRunePuzzleShape<2>;
using KRunePuzzleShape_Five3 = KRunePuzzleShape<3>;
using KRunePuzzleShape_Five4 = KRunePuzzleShape<4>;
using KRunePuzzleShape_Five5 = KRunePuzzleShape<5>;
using KRunePuzzleShape_Five6 = KRunePuzzleShape<6>;
using KRunePuzzleShape_Five7 = KRunePuzzleShape<7>;
using KRunePuzzleShape_Five8 = KRunePuzzleShape<8>;
using KRunePuzzleShape_Five9 = KRunePuzzleShape<9>;
using KRunePuzzleShape_Five10 = KRunePuzzleShape<10>;
using KRunePuzzleShape_Five11 = KRunePuzzleShape<11>;
using KRunePuzzleShape_Five12 = KRunePuzzleShape<12>;
using KRunePuzzleShape_Five13 = KRunePuzzleShape<13>;
using KRunePuzzleShape_Five14 = KRunePuzzleShape<14>;
using KRunePuzzleShape_Six1 = KRunePuzzleShape<15>;
using KRunePuzzleShape_Six2 = KRunePuzzleShape<16>;
using KRunePuzzleShape_Six3 = KRunePuzzleShape<17>;
using KRunePuzzleShape_Six4 = KRunePuzzleShape<18>;
using KRunePuzzleShape_Six5 = KRunePuzzleShape<19>;
using KRunePuzzleShape_Six6 = KRunePuzzleShape<20>;
using KRunePuzzleShape_Six7 = KRunePuzzleShape<21>;
using KRunePuzzleShape_Six8 = KRunePuzzleShape<22>;
using KRunePuzzleShape_Six9 = KRunePuzzleShape<23>;
using KRunePuzzleShape_Six10 = KRunePuzzleShape<24>;
using KRunePuzzleShape_Six11 = KRunePuzzleShape<25>;
using KRunePuzzleShape_Six12 = KRunePuzzleShape<26>;
using KRunePuzzleShape_Six13 = KRunePuzzleShape<27>;
using KRunePuzzleShape_Six14 = KRunePuzzleShape<28>;
using KRunePuzzleShape_Six15 = KRunePuzzleShape<29>;
using KRunePuzzleShape_Six16 = KRunePuzzleShape<30>;
using KRunePuzzleShape_Six17 = KRunePuzzleShape<31>;
using KRunePuzzleShape_Six18 = KRunePuzzleShape<32>;
using KRunePuzzleShape_Seven1 = KRunePuzzleShape<33>;
using KRunePuzzleShape_Seven2 = KRunePuzzleShape<34>;
using KRunePuzzleShape_Seven3 = KRunePuzzleShape<35>;
using KRunePuzzleShape_Seven4 = KRunePuzzleShape<36>;
using KRunePuzzleShape_Seven5 = KRunePuzzleShape<37>;
using KRunePuzzleShape_Seven6 = KRunePuzzleShape<38>;
using KRunePuzzleShape_Seven7 = KRunePuzzleShape<39>;
using KRunePuzzleShape_Seven8 = KRunePuzzleShape<40>;
using KRunePuzzleShape_Seven9 = KRunePuzzleShape<41>;
using KRunePuzzleShape_Seven10 = KRunePuzzleShape<42>;
using KRunePuzzleShape_Seven11 = KRunePuzzleShape<43>;
using KRunePuzzleShape_Seven12 = KRunePuzzleShape<44>;
using KRunePuzzleShape_Seven13 = KRunePuzzleShape<45>;
using KRunePuzzleShape_Seven14 = KRunePuzzleShape<46>;
using KRunePuzzleShape_Seven15 = KRunePuzzleShape<47>;
using KRunePuzzleShape_Seven16 = KRunePuzzleShape<48>;
using KRunePuzzleShape_Seven17 = KRunePuzzleShape<49>;
using KRunePuzzleShape_Seven18 = KRunePuzzleShape<50>;
using KRunePuzzleShape_Eight1 = KRunePuzzleShape<51>;
using KRunePuzzleShape_Eight2 = KRunePuzzleShape<52>;
using KRunePuzzleShape_Eight3 = KRunePuzzleShape<53>;
using KRunePuzzleShape_Eight4 = KRunePuzzleShape<54>;
using KRunePuzzleShape_Eight5 = KRunePuzzleShape<55>;
using KRunePuzzleShape_Eight6 = KRunePuzzleShape<56>;
using KRunePuzzleShape_Eight7 = KRunePuzzleShape<57>;
using KRunePuzzleShape_Eight8 = KRunePuzzleShape<58>;
using KRunePuzzleShape_Eight9 = KRunePuzzleShape<59>;
using KRunePuzzleShape_Eight10 = KRunePuzzleShape<60>;
using KRunePuzzleShape_Eight11 = KRunePuzzleShape<61>;
using KRunePuzzleShape_Eight12 = KRunePuzzleShape<62>;
using KRunePuzzleShape_Eight13 = KRunePuzzleShape<63>;
using KRunePuzzleShape_Eight14 = KRunePuzzleShape<64>;
using KRunePuzzleShape_Eight15 = KRunePuzzleShape<65>;
using KRunePuzzleShape_Eight16 = KRunePuzzleShape<66>;
using KRunePuzzleShape_Eight17 = KRunePuzzleShape<67>;
using KRunePuzzleShape_Eight18 = KRunePuzzleShape<68>;
using KRunePuzzleShape_Eight19 = KRunePuzzleShape<69>;
using KRunePuzzleShape_Diamond = KRunePuzzleShape<70>;
using KRunePuzzleShape_Victory = KRunePuzzleShape<71>;
using KRunePuzzleShape_Nut = KRunePuzzleShape<72>;
using KRunePuzzleShape_Dance = KRunePuzzleShape<73>;
using KRunePuzzleShape_Circle = KRunePuzzleShape<74>;
using KRunePuzzleShape_Heart = KRunePuzzleShape<75>;
using KRunePuzzleShape_Drum = KRunePuzzleShape<76>;
using KRunePuzzleShape_Dragon = KRunePuzzleShape<77>;
using KRunePuzzleShape_Emperor = KRunePuzzleShape<78>;
using KRunePuzzleShape_Goddess = KRunePuzzleShape<79>;
using KRunePuzzleShape_God = KRunePuzzleShape<80>;
using KRunePuzzleShape_Impossible = KRunePuzzleShape<81>;
