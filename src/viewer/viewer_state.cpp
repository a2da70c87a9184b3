#include "viewer/viewer_state.h"

namespace norvax {

ViewerState& Viewer() {
    // Never destroyed, like the platform's state: a host may close the view from its own exit code.
    static ViewerState* viewer = new ViewerState;
    return *viewer;
}

void ReleaseMeshBuffers(ViewerState& viewer) {
    ReleaseBuffer(viewer.FaceNormals);
    ReleaseBuffer(viewer.VertexRecords);
    viewer.VertexPositions = nullptr;
    ReleaseBuffer(viewer.ColourArray);
    ReleaseBuffer(viewer.TextureColours);
    ReleaseBuffer(viewer.TextureCoords);
    viewer.GridVertices.reset();
    if (viewer.GridStrips && viewer.DrawIndices == viewer.GridStrips.get() + 1) viewer.DrawIndices = nullptr;
    viewer.GridStrips.reset();
}

void ReleaseOverlay(ViewerState& viewer) {
    ReleaseBuffer(viewer.OverlayPositions);
    ReleaseBuffer(viewer.OverlayRecords);
    viewer.OverlayStream = nullptr;
}

}  // namespace norvax
