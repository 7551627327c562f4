/*
 * Owns the configuration tables and lends Money their unit names and the log.
 */
#include "data/data_manager.h"

#include "core/debugger.h"
#include "data/money.h"

namespace game {

DataManager DataManager::INSTANCE;

// Starts with one empty generation, so that front() is valid before initData.
DataManager::DataManager() : generations_(1) {
    Money::hooks.unitName = [](int unitId) { return INSTANCE.moneyUnitContainer().GetMoneyUnitBean(unitId).name; };
    Money::hooks.logError = [](const std::string& text) { Debugger::LogError(text); };
}

void DataManager::initData(ByteArray& data) {
    generations_.push_front(Tables::Read(data));
    loaded_ = true;
}

}  // namespace game
