#pragma once
// What a listener is given with a touch or a key: its kind, the node the listener belongs to,
// and a switch that stops delivery to the listeners behind.
namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    void setCurrentTarget(Node* target) { _currentTarget = target; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
    bool _stopped = false;
};

}  // namespace engine
