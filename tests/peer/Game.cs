// The game library of the save files: assembly "BoltBuggies", version 1.0.0.0, the record
// classes in no namespace, public fields (not auto-properties, whose backing-field names
// BinaryFormatter would write) named and ordered like the C++ records.
using System;
using System.Reflection;
using System.Runtime.Serialization;
using BoltBuggies.Engine;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class ScrewData {
  public bool isActive;
  public ScrewData(bool _isActive) { isActive = _isActive; }
}

[Serializable]
public class CarItemData {
  public string id;
  public Vector3 localPosition;
  public Vector3 globalPosition;
  public ScrewData[] screws;
  public CarItemData(string _id, Vector3 _localPos, Vector3 _globalPos, ScrewData[] _screws) {
    id = _id; localPosition = _localPos; globalPosition = _globalPos; screws = _screws;
  }
}

[Serializable]
public class CarData {
  public string carId;
  public string headId;
  public CarItemData dummyItem;
  public CarItemData[] CarItems_body;
  public CarItemData[] CarItems_engine;
  public CarItemData[] CarItems_accessory;
  public CarItemData[] CarItems_wheel;
  public CarData(string _id, string _headId) {
    carId = _id; headId = _headId;
    CarItems_body = new CarItemData[0];
    CarItems_engine = new CarItemData[0];
    CarItems_accessory = new CarItemData[0];
    CarItems_wheel = new CarItemData[0];
    dummyItem = new CarItemData("dummy_item", new Vector3(0, 0, 0), new Vector3(0, 0, 0), new ScrewData[0]);
  }
}

// The game's surrogates: x, y, z (and w) as named Single values.
public class Vector3SerializationSurrogate : ISerializationSurrogate {
  public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) {
    Vector3 v = (Vector3)obj;
    info.AddValue("x", v.x);
    info.AddValue("y", v.y);
    info.AddValue("z", v.z);
  }
  public object SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                              ISurrogateSelector selector) {
    return new Vector3(info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z"));
  }
}

public class QuaternionSerializationSurrogate : ISerializationSurrogate {
  public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) {
    Quaternion q = (Quaternion)obj;
    info.AddValue("x", q.x);
    info.AddValue("y", q.y);
    info.AddValue("z", q.z);
    info.AddValue("w", q.w);
  }
  public object SetObjectData(object obj, SerializationInfo info, StreamingContext context,
                              ISurrogateSelector selector) {
    Quaternion q;
    q.x = info.GetSingle("x"); q.y = info.GetSingle("y"); q.z = info.GetSingle("z");
    q.w = info.GetSingle("w");
    return q;
  }
}
