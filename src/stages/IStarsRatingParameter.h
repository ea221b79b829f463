#pragma once

// What the end-of-stage screen knows about a finished stage; each kind of stage reads its own kind.
class IStarsRatingParameter {
public:
    virtual ~IStarsRatingParameter() = default;
};
