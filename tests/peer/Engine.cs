// The engine library of the save files: assembly "BoltBuggies.Engine", version 1.0.0.0.
// Plain public float fields named x, y, z (and w): BinaryFormatter writes a struct's field
// names, which are exactly the member names our writer emits for the 3-vector.
using System;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

namespace BoltBuggies.Engine {

[Serializable]
public struct Vector3 {
  public float x;
  public float y;
  public float z;
  public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public struct Quaternion {
  public float x;
  public float y;
  public float z;
  public float w;
}

}
