#pragma once

#include <memory>

class Widget;

// A unit of work handed to the frame loop. Events are owned only through shared
// pointers: a queue, an event processor and a control may hold the same object.
class Event
{
public:
    Event() = default;
    virtual ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    virtual void process() = 0;

    // The widget the event was posted for; not owned, null unless set.
    Widget* getSender() const { return sender; }
    void setSender(Widget* widget) { sender = widget; }

private:
    Widget* sender = nullptr;
};

using EventPtr = std::shared_ptr<Event>;

// Runs a plain function.
class SimpleCallEvent : public Event
{
public:
    explicit SimpleCallEvent(void (*function)());
    ~SimpleCallEvent() override;
    void process() override;

private:
    void (*function)();
};

EventPtr createCallEvent(void (*function)());

// A member operation of X bound to one object. The object must outlive every holder
// of the event; a virtual member dispatches to the object's own override.
template <class X>
class CommandEvent : public Event
{
public:
    using Member = void (X::*)();
    CommandEvent(X* object, Member member)
        : object(object)
        , member(member)
    {
    }
    void process() override { (object->*member)(); }

private:
    X* object;
    Member member;
};

// The same with one int argument fixed at creation.
template <class X>
class CommandIntEvent : public Event
{
public:
    using Member = void (X::*)(int);
    CommandIntEvent(int value, X* object, Member member)
        : value(value)
        , object(object)
        , member(member)
    {
    }
    void process() override { (object->*member)(value); }

private:
    int value;
    X* object;
    Member member;
};

// Gives class X its nested X::XEvent and X::XIntEvent and their factories, which bind
// the event to the object they are called on. Place it in the class body.
#define QUILLON_COMMAND_EVENTS(X)                                                                  \
public:                                                                                            \
    using X##Event = CommandEvent<X>;                                                              \
    using X##IntEvent = CommandIntEvent<X>;                                                        \
    EventPtr createEvent(void (X::*member)()) { return std::make_shared<X##Event>(this, member); } \
    EventPtr createIntEvent(void (X::*member)(int), int value)                                     \
    {                                                                                              \
        return std::make_shared<X##IntEvent>(value, this, member);                                 \
    }
