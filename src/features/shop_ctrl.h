// The car shop: low levels for gold, the next ones for crystals, the rest locked, and a few free for a video.
#pragma once

#include "data/tables/cells.h"
#include "features/feature_page.h"
#include "net/messages/car/car.h"
#include "ui/better_grid.h"

namespace game {

struct ShopView {
    Ref<UIBetterGrid> shop_betgrid;
    Ref<Node> item_obj;
    Ref<Sprite> banner_sp;

    void Bind(AutoFindWidget& widgets);
};

// A row's number is the level of its car, and that car's position in the table.
class ShopCtrl : public PageCtrl<ShopView> {
public:
    void OpenUI() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override;
    void Destroy() override { shopList.clear(); }

private:
    void ShopListInit();
    void itemUpdate(Node& item);
    void refreshItem(int position);

    void BuyCar(Node& go);
    void FreeBuyCar();
    // The first free slot. Without one it gives 0 and closes the shop.
    int NoPos();
    void buycar(const CarInfo& carInfo);
    void AddBuyTimes(int level);

    bool IsLocked(int level) const { return level > MaxBuy; }
    bool CostsCrystals(int level) const { return level > MaxMoneyBuy; }

    int MaxBuy = 0, MaxMoneyBuy = 0;
    // These two carry from one opening to the next, and on after a new login.
    static inline int FreeTPId = 0;
    static inline std::optional<cells::Range> FreeCarRange;
    BoundRows shopList;
};

}  // namespace game
