#include "Classes/rules/KPuzzleBody_Base.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/ePZMSG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

// The shared body is written once, in four parts, and made for the two matchers the bodies play with.
#include "Classes/rules/KPuzzleBody_Base_Cycle.inl"
#include "Classes/rules/KPuzzleBody_Base_Items.inl"
#include "Classes/rules/KPuzzleBody_Base_Save.inl"
#include "Classes/rules/KPuzzleBody_Base_Score.inl"

template class KPuzzleBody_Base<KPuzzleLogic_CrossGather>;
template class KPuzzleBody_Base<KPuzzleLogic_Quest>;
