/*
 * Fills one shop row from the product table and passes its buy tap on to the shop panel. Awake
 * looks up the row's parts, then Start reads the product for itemName and hands it to Fill. Every
 * part may be missing from the template, so each write checks its target first. Title and contents
 * are written for packs alone; other products get a price and a coin amount.
 */
#include "ui/menus/UIStoreItem.h"

#include <array>
#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/StaticConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/UIStore.h"

namespace crumble {

namespace {

// A contents row: shown with "x" and the amount, hidden when the product holds none.
void WriteAmount(const Ref<Transform>& row, const Ref<Text>& text, int amount) {
    if (!row) return;
    row->gameObject().SetActive(amount != 0);
    if (amount != 0 && text) text->SetText("x" + std::to_string(amount));
}

void SetShown(Transform* part, bool shown) {
    if (part != nullptr) part->gameObject().SetActive(shown);
}

}  // namespace

std::string UIStoreItem::PriceText(float usd) {
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), usd);
    if (error != std::errc{}) return "$";
    return "$" + std::string(digits.data(), end);
}

void UIStoreItem::Awake() {
    btnBuy = FindPart<Button>(transform(), "Container/ButtonBuy");
    // The button may sit inside a container or directly under the row; the second path is tried
    // only when the first finds nothing.
    if (!btnBuy) btnBuy = FindPart<Button>(transform(), "ButtonBuy");
    if (btnBuy) {
        textPrice = btnBuy->gameObject().GetComponentInChildren<Text>(true);
        btnBuy->onClick().AddListener(*this, [this] { OnBuy(); });
    }
    textTitle = FindPart<Text>(transform(), "TextTitle");
    transProps = transform().Find("Props");
    if (transProps) FindContents();
}

// Dereferences transProps at once, so it may be called only after that part has been found.
void UIStoreItem::FindContents() {
    const Transform& props = *transProps;
    transCoins = props.Find("Coins");
    transLife = props.Find("Life");
    textLife = FindPart<Text>(props, "Life/Text");
    transAds = props.Find("Ads");
    transHammer = props.Find("Hammer");
    textHammer = FindPart<Text>(props, "Hammer/Text");
    transBeforeRainbow = props.Find("BeforeRainbow");
    textBeforeRainbow = FindPart<Text>(props, "BeforeRainbow/Text");
    transSame = props.Find("Same");
    textSame = FindPart<Text>(props, "Same/Text");
    transBomb = props.Find("Bomb");
    textBomb = FindPart<Text>(props, "Bomb/Text");
}

void UIStoreItem::Start() {
    // itemName is read here and not in Awake, so a name set between the two still decides which
    // product the row shows.
    configData = StaticConfigManager::Instance().GetSKUConfigData(itemName);
    if (configData) Fill(*configData);
}

void UIStoreItem::Fill(const ConfigData::SKUConfigData& product) {
    isPack = product.isPack;
    if (textPrice) textPrice->SetText(PriceText(product.usd));
    if (transCoins) {
        if (auto* coins = FindPart<Text>(*transCoins, "Text")) {
            coins->SetText(std::to_string(product.coinAmount));
        }
    }
    if (isPack) WritePack(product);
}

void UIStoreItem::WritePack(const ConfigData::SKUConfigData& product) {
    if (textTitle) textTitle->SetText(product.name);
    WriteLife(product.infiniteLifeTime);
    // The ads row is hidden for every pack, whatever the product holds.
    SetShown(transAds.get(), false);
    WriteAmount(transHammer, textHammer, product.hammerAmount);
    WriteAmount(transBeforeRainbow, textBeforeRainbow, product.beforeRainbow);
    WriteAmount(transSame, textSame, product.same);
    WriteAmount(transBomb, textBomb, product.bomb);
}

// Zero hours hides the whole row and -1 stands for unlimited time. For 2 the text reads "2h" and
// the infinity picture is hidden; for -1 the text object is hidden and the picture shown in its
// place.
void UIStoreItem::WriteLife(int hours) {
    if (!transLife) return;
    if (hours == 0) {
        transLife->gameObject().SetActive(false);
        return;
    }
    transLife->gameObject().SetActive(true);
    const bool forGood = hours == -1;
    if (textLife) {
        textLife->SetText(forGood ? "\u221E" : std::to_string(hours) + "h");
        textLife->gameObject().SetActive(!forGood);
    }
    SetShown(transLife->Find("ImageInfinite"), forGood);
}

void UIStoreItem::OnBuy() {
    // The row keeps no link to its shop and asks UIManager for the panel at each tap; if no store
    // panel is found, the tap does nothing.
    const UIManager* panels = UIManager::Instance();
    GameObject* shop = panels == nullptr ? nullptr : panels->GetPanel(UIType::Store);
    if (auto* store = shop == nullptr ? nullptr : shop->GetComponent<UIStore>())
        store->BuyItem(itemName);
}

}  // namespace crumble
