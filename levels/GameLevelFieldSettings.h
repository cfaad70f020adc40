#pragma once
#include "core/settings/MySettingsAsset.h"
#include "engine/Math.h"
#include "levels/RotateFieldType.h"
#include "levels/records/Point.h"
#include "levels/records/StackPoints.h"

#include <vector>

namespace MyGame::Level::GameLevel::Field {

// The table grid and the authored layouts of levels without their own (resource
// "GameLevelFieldSettings"). Cell (0, 0) lies at the card area's start; the spans
// |start| + |end| are shared evenly among the columns and the rows.
class GameLevelFieldSettings : public Core::MySettingsAsset<GameLevelFieldSettings> {
public:
    static constexpr const char* ResourceName = "GameLevelFieldSettings";

    struct VariantField {
        MyGame::Level::GameLevel::Field::RotateFieldType RotateFieldType = RotateFieldType::All;
        Point ActiveCardPoint;
        std::vector<StackPoints> StacksPoints;

        friend bool operator==(const VariantField&, const VariantField&) = default;
        static constexpr auto Fields()
        {
            return std::tuple { Core::Field("RotateFieldType", &VariantField::RotateFieldType,
                                    Core::Bound { 0, RotateFieldTypeCount - 1 }),
                Core::Field("ActiveCardPoint", &VariantField::ActiveCardPoint),
                Core::Field("StacksPoints", &VariantField::StacksPoints) };
        }
        Engine::Json ToJson() const;
        static VariantField FromJson(const Engine::JsonReader& json);
    };
    struct VariantsFieldByCountCards {
        int CountCards = 0;
        std::vector<VariantField> VariantsField;

        static constexpr auto Fields()
        {
            return std::tuple { Core::Field("CountCards", &VariantsFieldByCountCards::CountCards,
                                    Core::Bound { 1, MaxCountCards }),
                Core::Field("VariantsField", &VariantsFieldByCountCards::VariantsField) };
        }
        Engine::Json ToJson() const;
        static VariantsFieldByCountCards FromJson(const Engine::JsonReader& json);
    };

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    Engine::Vector2 AreaCardsStart() const { return { areaCardsStartX, areaCardsStartY }; }
    Engine::Vector2 AreaCardsEnd() const { return { areaCardsEndX, areaCardsEndY }; }
    // The CountCards of every entry, in order.
    std::vector<int> GetAvailableCountCards() const;
    // The variants of the first entry for the count; empty when there is none.
    const std::vector<VariantField>& GetVariantsField(int countCards) const;

    // The card area's corners lie within this many world units of the centre.
    static constexpr double MaxArea = 100;
    static constexpr auto Fields()
    {
        using Core::Bound;
        using Core::Field;
        using S = GameLevelFieldSettings;
        return std::tuple { Field("rows", &S::rows, Bound { 2, MaxGridSize }),
            Field("columns", &S::columns, Bound { 2, MaxGridSize }),
            Field("areaCardsStartX", &S::areaCardsStartX, Bound { -MaxArea, MaxArea }),
            Field("areaCardsStartY", &S::areaCardsStartY, Bound { -MaxArea, MaxArea }),
            Field("areaCardsEndX", &S::areaCardsEndX, Bound { -MaxArea, MaxArea }),
            Field("areaCardsEndY", &S::areaCardsEndY, Bound { -MaxArea, MaxArea }),
            Field("variantsFieldByCountCards", &S::variantsFieldByCountCards) };
    }
    void Load(const Engine::JsonReader& json);
    Engine::Json ToJson() const;

    int rows = 0;
    int columns = 0;
    float areaCardsStartX = 0;
    float areaCardsStartY = 0;
    float areaCardsEndX = 0;
    float areaCardsEndY = 0;
    std::vector<VariantsFieldByCountCards> variantsFieldByCountCards;
};

}
