// The canvas's pixels a point as SDL reads them: the device's, or fewer where the game lowered
// them for its frame rate (Module.pixelRatioCap, set by the game).
mergeInto(LibraryManager.library, {
    emscripten_get_device_pixel_ratio: function() {
        var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
        return Module.pixelRatioCap ? Math.min(device, Module.pixelRatioCap) : device;
    },
});
