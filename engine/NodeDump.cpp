/*
 * Renders a subtree by walking it depth first: dumpInto() writes one line for a node, then
 * recurses into its children in draw order, all appending to one string. A null root gives an
 * empty string.
 */
#include "engine/NodeDump.h"

#include <cstdio>

#include "engine/Node.h"

namespace engine {
namespace {

// %g drops trailing zeros and keeps six significant digits: 100.0f gives "100", 0.5f gives "0.5".
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

void dumpInto(std::string& out, const Node* node, int depth) {
    // Two spaces per level: a grandchild of the root starts after four.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    const std::string& name = node->getName();
    out += name.empty() ? "-" : name;
    out += " <" + node->getTypeName() + ">";
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    out += " size=(" + number(node->getContentSize().width) + "," +
           number(node->getContentSize().height) + ")";
    if (!node->isVisible()) out += " hidden";
    if (node->getOpacity() != 255) out += " opacity=" + std::to_string(node->getOpacity());
    const std::string shown = node->describe();
    if (!shown.empty()) out += " " + shown;
    out += "\n";
    for (const Node* child : node->getChildren()) dumpInto(out, child, depth + 1);
}

}  // namespace

std::string dumpNodeTree(const Node* root) {
    std::string out;
    if (root) dumpInto(out, root, 0);
    return out;
}

}  // namespace engine
