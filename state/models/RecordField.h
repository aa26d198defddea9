#pragma once
// One field of a catalogue or statistics record: a private member with its default and a
// virtual getter/setter pair named get<Name>/set<Name>. Every record class is a row of some
// table, and they all share this one shape so the loaders and pages read them alike. The
// loaders hand freshly split lists over with take<Name>, which moves instead of copying (a
// second set<Name> overload would make &Record::set<Name> ambiguous where pages keep it).

#include <utility>

#define RHYTHM_RECORD_FIELD(Type, Name, defaultValue)                 \
private:                                                              \
    Type m##Name = defaultValue;                                      \
                                                                      \
public:                                                               \
    virtual Type get##Name() const { return m##Name; }                \
    virtual void set##Name(const Type& value) { m##Name = value; }    \
    void take##Name(Type&& value) { m##Name = std::move(value); }
