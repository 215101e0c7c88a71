#pragma once

// An object that holds results and can drop them (rows, nested results).
class Clearable {
public:
    virtual ~Clearable() = default;
    virtual void clear() = 0;
};
