/*
 * Callback interface that reports a review request's outcome through one of two calls.
 */
#pragma once

class IReviewObserver {
public:
    virtual ~IReviewObserver() = default;
    virtual void OnReviewComplete() = 0;
    virtual void OnReviewFail() = 0;
};
