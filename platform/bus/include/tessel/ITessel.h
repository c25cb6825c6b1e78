// The base of every object the bus serves.
#pragma once

class ITessel {
public:
    virtual ~ITessel() = default;
};
