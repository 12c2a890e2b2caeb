#pragma once

/// What a play screen hears when its in-game toast has ended, so that it can leave its item-in-use state.
class LayerMessageDelegate
{
public:
    virtual void onLayerMessageEnded() = 0;

protected:
    ~LayerMessageDelegate() = default;
};
