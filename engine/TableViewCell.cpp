#include "engine/TableViewCell.h"

namespace engine {

std::string TableViewCell::describe() const { return "idx=" + std::to_string(_idx); }

}  // namespace engine
