#pragma once

#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/SKUConfigData.h"

namespace crumble {

class Button;
class Text;
class Transform;

// One product row of the shop: its price and contents from the product
// table. A row the table does not know keeps its template's texts.
class UIStoreItem : public Behaviour {
public:
    std::string itemName = "coin_1000";
    Ref<Button> btnBuy;
    Ref<Text> textPrice;
    Ref<Text> textTitle;
    Ref<Transform> transProps;
    Ref<Transform> transCoins;
    Ref<Transform> transLife;
    Ref<Text> textLife;
    Ref<Transform> transAds;
    Ref<Transform> transHammer;
    Ref<Text> textHammer;
    Ref<Transform> transBeforeRainbow;
    Ref<Text> textBeforeRainbow;
    Ref<Transform> transSame;
    Ref<Text> textSame;
    Ref<Transform> transBomb;
    Ref<Text> textBomb;
    std::optional<ConfigData::SKUConfigData> configData;
    bool isPack = false;

    // "$4.99" for 4.99 dollars.
    static std::string PriceText(float usd);
    // Writes a product into the row: its price and coins, and for a pack its
    // title and contents.
    void Fill(const ConfigData::SKUConfigData& product);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindContents();
    void WritePack(const ConfigData::SKUConfigData& product);
    void WriteLife(int hours);
    void OnBuy();
};

}  // namespace crumble
