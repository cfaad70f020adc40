#pragma once

namespace MyGame::Level::GameLevel::Field {

// Which quarter turns a layout variant allows: All any of 0..3, the two axis types only
// 0 and 2. Stored as its number.
enum class RotateFieldType : int { All = 0, AxisY = 1, AxisX = 2 };
inline constexpr int RotateFieldTypeCount = 3;

}
